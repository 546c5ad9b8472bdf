#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/program_frame.h"
#include "common/files.h"
#include "tests/support/test_support.h"
#include "tests/unit/common/raised_by.h"

namespace {

using testing_support::TempDir;
using testing_support::writeFile;

const Channel kIn{1};

// Every line the channel delivers until AtEndOfFile, after which ReadLine must fail with 62.
std::vector<Text> readAll(const std::string& path) {
  OpenFile(path, kIn, FileMode::input);
  std::vector<Text> lines;
  while (!AtEndOfFile(kIn)) lines.push_back(ReadLine(kIn));
  try {
    ReadLine(kIn);
    ADD_FAILURE() << "ReadLine past the end raised nothing";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code, ErrorCode::inputPastEndOfFile);
  }
  CloseFiles();
  return lines;
}

struct LineCase {
  const char* name;
  Text bytes;
  std::vector<Text> lines;
};

TEST(ReadLine, LineEndRules) {
  const LineCase cases[] = {
      {"CR LF lines", "A\r\nB\r\n", {"A", "B"}},
      {"last line without CR LF", "A\r\nB", {"A", "B"}},
      {"Ctrl-Z after the last CR LF", "A\r\n\x1a", {"A"}},
      {"Ctrl-Z hides the rest", Text("A\x1a" "B\r\nC\r\n"), {"A"}},
      {"CR CR LF is two empty lines", "\r\r\n", {"", ""}},
      {"CR alone, then text", "\rtext", {"", "text"}},
      {"CR then a byte other than LF", "A\rB\r\n", {"A", "B"}},
      {"lone LF is data", "A\nB\r\n", {"A\nB"}},
      {"CR right after a lone LF is data", "A\n\rB\r\n", {"A\n\rB"}},
      {"CR after that data CR ends the line", "A\n\r\rB", {"A\n\r", "B"}},
      {"LF starting a line", "\nA\r\n", {"\nA"}},
      {"NUL bytes are dropped", Text("A\0B\r\n\0\r\n", 8), {"AB", ""}},
      {"only NUL bytes", Text("\0\0", 2), {""}},
      {"one empty line", "\r\n", {""}},
      {"CR before Ctrl-Z", "A\r\x1a", {"A"}},
      {"empty file", "", {}},
      {"only Ctrl-Z", "\x1a", {}},
      {"code page 437 bytes pass", "\xC4\xCD\xFF\r\n", {"\xC4\xCD\xFF"}},
  };
  TempDir dir;
  for (const LineCase& row : cases) {
    writeFile(dir / "case.txt", row.bytes);
    EXPECT_EQ(readAll(dir / "case.txt"), row.lines) << row.name;
  }
}

TEST(ReadLine, LongLinesGoOnAsTheNextLineWithoutLosingBytes) {
  TempDir dir;
  writeFile(dir / "long.txt", Text(40000, 'x') + "\r\n" + Text(32767, 'y') + "\r\nz\r\n");
  std::vector<Text> lines = readAll(dir / "long.txt");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], Text(32767, 'x'));
  EXPECT_EQ(lines[1], Text(40000 - 32767, 'x'));
  EXPECT_EQ(lines[2], Text(32767, 'y'));
  EXPECT_EQ(lines[3], "z");
}

TEST(ReadLine, CrLfSplitAcrossTwoReadsIsOneLineEnd) {
  // The CR is the last byte of the first 64 KiB read, its LF the first of the next.
  TempDir dir;
  writeFile(dir / "split.txt", Text(32767, 'a') + "\r\n" + Text(32766, 'b') + "\r\nz\r\n");
  EXPECT_EQ(readAll(dir / "split.txt"),
            (std::vector<Text>{Text(32767, 'a'), Text(32766, 'b'), "z"}));
}

TEST(ReadLine, LinesAcrossReadBuffersComeBackWhole) {
  TempDir dir;
  std::vector<Text> written;
  Text bytes;
  for (int i = 0; i < 12000; ++i) {
    written.push_back("LINE " + std::to_string(i));
    bytes += written.back() + "\r\n";
  }
  writeFile(dir / "many.txt", bytes);
  EXPECT_EQ(readAll(dir / "many.txt"), written);
}

TEST(ReadLine, WrongChannels) {
  TempDir dir;
  EXPECT_EQ(raisedBy([] { ReadLine(Channel{3}); }), ErrorCode::badFileNameOrNumber);
  EXPECT_EQ(raisedBy([] { AtEndOfFile(Channel{0}); }), ErrorCode::badFileNameOrNumber);
  OpenFile(dir / "out.txt", Channel{2}, FileMode::output);
  EXPECT_EQ(raisedBy([] { ReadLine(Channel{2}); }), ErrorCode::inputPastEndOfFile);
  EXPECT_EQ(raisedBy([] { AtEndOfFile(Channel{2}); }), ErrorCode::badFileMode);
  CloseFiles();
}

}  // namespace
