// KOLVAR /K: the catalogue, the archive of texts and the journal of typed texts are deleted on
// Y (or y) and kept on N, on the end of the input, and while any other key is pressed; the log
// says which answer was taken and what went. With no catalogue, Y ends on the fatal error
// report, after the archive and the journal went, so that no cleared text comes back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/test_support.h"

namespace {

using testing_support::program;
using testing_support::readFile;
using testing_support::runProgram;
using testing_support::TempDir;
using testing_support::writeFile;

const std::string kCatalogue = "GAMES/..............A       .ZIP     100  950914:Alpha\r\n\r\n";
const std::string kArchive = "GAMES/..............Z       .ZIP     100  950914:Zulu\r\n";
const std::string kJournal = "GAMES/..............Y       .ZIP     100  950914:Yankee\r\n";

struct AnswerCase {
  const char* name;
  std::string keys;
  bool deleted;
  const char* note;  // the lines of the log that say what was done
};
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }


const char* const kDeleted =
    " Answer Y: ZORB#.DAT deleted, ZORB#.JNL deleted, ZORB#.OLD deleted\n";
const char* const kKept = " Answer N: ZORB#.DAT not deleted\n";
const char* const kEnded =
    " Input ended without an answer: N taken\n Answer N: ZORB#.DAT not deleted\n";

class ClearAll : public testing::TestWithParam<AnswerCase> {};

TEST_P(ClearAll, DeletesTheCatalogueOnlyOnYes) {
  const AnswerCase& c = GetParam();
  TempDir dir;
  writeFile(dir / "ZORB#.DAT", kCatalogue);
  writeFile(dir / "ZORB#.OLD", kArchive);
  writeFile(dir / "ZORB#.JNL", kJournal);
  testing_support::RunResult result = runProgram(program("kolvar"), {"/K"}, dir.path(), c.keys);
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.output.find(std::string(" Cmd> (Y)es or (N)o ?\n") + c.note),
            std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find(" Cmd> (Y)es or (N)o ?"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find(" ZORB#.DAT file OK!"), std::string::npos) << result.output;
  if (c.deleted) {
    EXPECT_FALSE(std::filesystem::exists(dir / "ZORB#.DAT"));
    EXPECT_FALSE(std::filesystem::exists(dir / "ZORB#.OLD"));
    EXPECT_FALSE(std::filesystem::exists(dir / "ZORB#.JNL"));
  } else {
    EXPECT_EQ(readFile(dir / "ZORB#.DAT"), kCatalogue);
    EXPECT_EQ(readFile(dir / "ZORB#.OLD"), kArchive);
    EXPECT_EQ(readFile(dir / "ZORB#.JNL"), kJournal);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClearAll,
    testing::Values(
        AnswerCase{"CapitalY", "Y", true, kDeleted}, AnswerCase{"SmallY", "y\n", true, kDeleted},
        AnswerCase{"OtherKeysThenY", "x\n\x1b\x1b[A" "y", true, kDeleted},
        AnswerCase{"CapitalN", "N", false, kKept}, AnswerCase{"SmallN", "nY", false, kKept},
        AnswerCase{"EndOfInputIsNo", "xq", false, kEnded},
        AnswerCase{"NoInput", "", false, kEnded}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST(ClearAllWithoutCatalogue, YesEndsOnTheFatalErrorReport) {
  TempDir dir;
  writeFile(dir / "ZORB#.OLD", kArchive);
  writeFile(dir / "ZORB#.JNL", kJournal);
  testing_support::RunResult result = runProgram(program("kolvar"), {"/K"}, dir.path(), "y");
  EXPECT_EQ(result.status, 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "ZORB#.OLD"));
  EXPECT_FALSE(std::filesystem::exists(dir / "ZORB#.JNL"));
  // The question, then the report: its line names the error and the program (the location
  // after "at address " is the program's own), and with redirected input no key is awaited.
  const std::string question = " Cmd> (Y)es or (N)o ?\n";
  const std::string report = "\r\nFile not found in module KOLVAR at address ";
  size_t at = result.output.find(question);
  ASSERT_NE(at, std::string::npos) << result.output;
  EXPECT_EQ(result.output.substr(at + question.size(), report.size()), report) << result.output;
  EXPECT_EQ(result.output.substr(result.output.size() - 2), "\r\n");
  EXPECT_EQ(result.output.find("Hit any key"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find(" ZORB#.DAT file OK!"), std::string::npos) << result.output;
}

// A catalogue kept elsewhere through a link: Y deletes the link, never the file it leads to.
TEST(ClearAllOfALinkedCatalogue, DeletesTheLinkNotTheFileItLeadsTo) {
  TempDir dir;
  writeFile(dir / "elsewhere/CATALOG.DAT", kCatalogue);
  std::filesystem::create_symlink("elsewhere/CATALOG.DAT", dir / "ZORB#.DAT");
  testing_support::RunResult result = runProgram(program("kolvar"), {"/K"}, dir.path(), "Y");
  EXPECT_EQ(result.status, 0);
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "ZORB#.DAT"));
  EXPECT_EQ(readFile(dir / "elsewhere/CATALOG.DAT"), kCatalogue);
}

// An archive that is a device is refused before the question: nothing is deleted.
TEST(ClearAllOverADevice, DeletesNothing) {
  TempDir dir;
  writeFile(dir / "ZORB#.DAT", kCatalogue);
  writeFile(dir / "ZORB#.JNL", kJournal);
  std::filesystem::create_symlink("/dev/null", dir / "ZORB#.OLD");
  testing_support::RunResult result = runProgram(program("kolvar"), {"/K"}, dir.path(), "Y");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.output.find(" ZORB#.OLD is a device: nothing done"), std::string::npos)
      << result.output;
  EXPECT_EQ(result.output.find(" Cmd> (Y)es or (N)o ?"), std::string::npos) << result.output;
  EXPECT_EQ(readFile(dir / "ZORB#.DAT"), kCatalogue);
  EXPECT_EQ(readFile(dir / "ZORB#.JNL"), kJournal);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "ZORB#.OLD"));
}

}  // namespace
