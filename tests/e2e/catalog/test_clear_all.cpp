// KOLVAR /K: the catalogue is deleted on Y (or y) and kept on N, on the end of the input, and
// while any other key is pressed; with no catalogue, Y ends on the fatal error report.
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

struct AnswerCase {
  const char* name;
  std::string keys;
  bool deleted;
};
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }


class ClearAll : public testing::TestWithParam<AnswerCase> {};

TEST_P(ClearAll, DeletesTheCatalogueOnlyOnYes) {
  const AnswerCase& c = GetParam();
  TempDir dir;
  writeFile(dir / "ZORB#.DAT", kCatalogue);
  testing_support::RunResult result = runProgram(program("kolvar"), {"/K"}, dir.path(), c.keys);
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.output.find(" Cmd> (Y)es or (N)o ?"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find(" ZORB#.DAT file OK!"), std::string::npos) << result.output;
  if (c.deleted) {
    EXPECT_FALSE(std::filesystem::exists(dir / "ZORB#.DAT"));
  } else {
    EXPECT_EQ(readFile(dir / "ZORB#.DAT"), kCatalogue);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClearAll,
    testing::Values(AnswerCase{"CapitalY", "Y", true}, AnswerCase{"SmallY", "y", true},
                    AnswerCase{"OtherKeysThenY", "x\n\x1b\x1b[A" "y", true},
                    AnswerCase{"CapitalN", "N", false}, AnswerCase{"SmallN", "nY", false},
                    AnswerCase{"EndOfInputIsNo", "xq", false},
                    AnswerCase{"NoInput", "", false}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST(ClearAllWithoutCatalogue, YesEndsOnTheFatalErrorReport) {
  TempDir dir;
  testing_support::RunResult result = runProgram(program("kolvar"), {"/K"}, dir.path(), "y");
  EXPECT_EQ(result.status, 2);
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

}  // namespace
