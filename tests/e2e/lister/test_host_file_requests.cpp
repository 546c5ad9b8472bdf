// The built belkun as the host's download wrapper runs it, inside the file area: `--resolve`
// and `--send` answer every request of the hostile area alike, with the exit status, the bytes
// on standard output and the one line on standard error.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/hostile_area.h"
#include "tests/support/standard_error.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::CapturedRun;
using testing_support::program;
using testing_support::TempDir;

// Short enough that a request which waits on a FIFO fails its row instead of the suite.
constexpr int requestSeconds = 10;

CapturedRun request(const std::vector<std::string>& arguments, const std::string& area) {
  return testing_support::runCapturingError(program("belkun"), arguments, area, "", {},
                                            requestSeconds);
}

// Whether a path can be compared as written in a cause line (control bytes may reach standard
// error in another form).
bool plain(const std::string& path) {
  for (char c : path) {
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127) return false;
  }
  return true;
}

TEST(BelkunHostFileRequests, AnswerEveryRequestOfTheHostileArea) {
  TempDir root;
  testing_support::plantHostileArea(root.path());
  const std::string area = root / "files";
  for (const testing_support::HostileRequest& row : testing_support::hostileRequests()) {
    const std::string path = testing_support::hostilePath(row.path, root.path());
    const CapturedRun resolved = request({"--resolve", path}, area);
    const CapturedRun sent = request({"--send", path}, area);
    EXPECT_EQ(resolved.status, row.status) << row.what;
    EXPECT_EQ(sent.status, row.status) << row.what;
    if (row.status == 0) {
      ASSERT_FALSE(resolved.output.empty()) << row.what;
      EXPECT_EQ(resolved.output.back(), '\n') << row.what;
      const std::filesystem::path answer = resolved.output.substr(0, resolved.output.size() - 1);
      EXPECT_EQ(testing_support::readFile(answer.is_absolute() ? answer : area / answer),
                row.contents)
          << row.what;
      EXPECT_EQ(sent.output, row.contents) << row.what;
      EXPECT_EQ(resolved.error + sent.error, "") << row.what;
      continue;
    }
    EXPECT_EQ(resolved.output + sent.output, "") << row.what;
    for (const std::string& error : {resolved.error, sent.error}) {
      EXPECT_TRUE(error.starts_with("belkun: ") && error.ends_with("\n"))
          << row.what << ": " << error;
      if (plain(path)) {
        EXPECT_TRUE(error.starts_with("belkun: " + path + ": ")) << row.what << ": " << error;
        EXPECT_EQ(error.find('\n'), error.size() - 1) << row.what << ": " << error;
      }
    }
  }
}

// The host reads a record's directory entry and listed name from ZORB#.DAT: kolvar writes a
// directory of UTF-8 letters there in code page 437, the file under its alias, and those bytes
// find the file.
TEST(BelkunHostFileRequests, FindTheFileOfACatalogueRecord) {
  TempDir root;
  testing_support::writeFile(root / "files/Übungen/Übung1.txt", "exercise");
  testing_support::writeFile(root / "data/ZORB.CNF",
                             testing_support::crlf({"reserved", "../files/", "Übungen/"}));
  const testing_support::RunResult run =
      testing_support::runProgram(program("kolvar"), {}, root / "data");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string record = testing_support::readFile(root / "data/ZORB#.DAT");
  ASSERT_GE(record.size(), 32u) << record;
  // Columns 1-20 the entry padded with ".", 21-28 the base and 30-32 the extension padded with
  // blanks.
  const std::string entry = record.substr(0, record.find_last_not_of('.', 19) + 1);
  const std::string base = record.substr(20, record.find_last_not_of(' ', 27) - 19);
  const std::string extension = record.substr(29, record.find_last_not_of(' ', 31) - 28);
  const std::string path = entry + base + "." + extension;
  EXPECT_EQ(path, "\x9a" "bungen/BUNG1~QH.TXT");
  const std::string area = root / "files";
  const CapturedRun resolved = request({"--resolve", path}, area);
  EXPECT_EQ(resolved.status, 0) << resolved.error;
  EXPECT_EQ(resolved.output, "Übungen/Übung1.txt\n");
  EXPECT_EQ(request({"--send", path}, area).output, "exercise");
}

// The path is the one argument after the word, as the wrapper passes "$1": blanks and all.
TEST(BelkunHostFileRequests, ThePathIsTheWholeArgument) {
  TempDir area;
  testing_support::writeFile(area / "UTIL/release notes.text", "notes");
  EXPECT_EQ(request({"--send", "util\\release notes.text"}, area.path()).output, "notes");
  EXPECT_EQ(request({"--send", "UTIL\\RELEA~YC.TEX"}, area.path()).output, "notes");
  const CapturedRun resolved = request({"--resolve", "UTIL/release notes.text"}, area.path());
  EXPECT_EQ(resolved.status, 0);
  EXPECT_EQ(resolved.output, "UTIL/release notes.text\n");
  const CapturedRun missing = request({"--resolve", "UTIL/release notes"}, area.path());
  EXPECT_EQ(missing.status, 3);
  EXPECT_EQ(missing.output, "");
  EXPECT_EQ(missing.error, "belkun: UTIL/release notes: no such file\n");
}

// An uploader's name with a line feed or an escape sequence cannot be one line of an answer
// that a script reads, nor reach the operator's terminal: --resolve refuses it, --send sends.
TEST(BelkunHostFileRequests, AHostNameWithControlCharactersIsOnlySent) {
  TempDir area;
  const struct {
    const char* hostName;
    const char* listed;
  } names[] = {
      {"EVIL/\x1b]2;PWNED\x07.txt", "EVIL/2PWNE~59.TXT"},
      {"EVIL/nl\nname.txt", "EVIL/NLNAM~MA.TXT"},
  };
  for (const auto& name : names) testing_support::writeFile(area / name.hostName, name.listed);
  for (const auto& name : names) {
    const CapturedRun resolved = request({"--resolve", name.listed}, area.path());
    EXPECT_EQ(resolved.status, 4) << name.listed;
    EXPECT_EQ(resolved.output, "") << name.listed;
    EXPECT_EQ(resolved.error, std::string("belkun: ") + name.listed +
                                  ": its host path holds control characters, which are not "
                                  "printed: use belkun --send\n");
    EXPECT_EQ(request({"--send", name.listed}, area.path()).output, name.listed);
  }
}

// A script hands the answer to a command, so an uploader's "-rf" is no option there.
TEST(BelkunHostFileRequests, AnAnswerNeverReadsAsAnOption) {
  TempDir area;
  testing_support::writeFile(area / "-rf", "dash");
  const CapturedRun resolved = request({"--resolve", "-RF"}, area.path());
  EXPECT_EQ(resolved.status, 0);
  EXPECT_EQ(resolved.output, "./-rf\n");
}

TEST(BelkunHostFileRequests, ExactlyOnePath) {
  TempDir area;
  testing_support::writeFile(area / "A", "a");
  for (const std::string word : {"--resolve", "--send"}) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{word}, std::vector<std::string>{word, "A", "A"}}) {
      const CapturedRun run = request(arguments, area.path());
      EXPECT_EQ(run.status, 1) << testing::PrintToString(arguments);
      EXPECT_EQ(run.output, "") << testing::PrintToString(arguments);
      EXPECT_EQ(run.error,
                "belkun: " + word + " takes exactly one path: belkun " + word + " PATH\n")
          << testing::PrintToString(arguments);
    }
  }
}

}  // namespace
