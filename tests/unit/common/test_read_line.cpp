// ReadLine and AtEndOfFile on the channels; the line-end rule itself is test_line_reader.cpp's.
#include <gtest/gtest.h>

#include <vector>

#include "common/files.h"
#include "tests/support/test_support.h"
#include "tests/unit/common/raised_by.h"

namespace {

using testing_support::TempDir;
using testing_support::writeFile;

// A whole file at once, and the channel free again: an LF file and its CR LF twin read the same.
TEST(ReadAllLines, ReadsEveryLineAndClosesTheChannel) {
  TempDir dir;
  writeFile(dir / "LF.DAT", "a\nb:info\n\n");
  writeFile(dir / "CRLF.DAT", "a\r\nb:info\r\n\r\n");
  const std::vector<Text> expected{"a", "b:info", ""};
  EXPECT_EQ(ReadAllLines(dir / "LF.DAT", Channel{1}), expected);
  EXPECT_EQ(ReadAllLines(dir / "CRLF.DAT", Channel{1}), expected);
  EXPECT_EQ(raisedBy([] { AtEndOfFile(Channel{1}); }), ErrorCode::badFileNameOrNumber);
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
