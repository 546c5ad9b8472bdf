// The lines of files with CR LF or LF line ends, as kolvar reads its catalogue files and the
// list publisher its catalogue and texts: LF files give the lines a CR LF file gives, also across
// ReadLine's 32767-byte cuts.
#include "common/line_feed_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/files.h"
#include "tests/support/test_support.h"
#include "tests/unit/common/raised_by.h"

namespace {

using testing_support::TempDir;
using testing_support::writeFile;

const Channel kIn{1};

std::vector<Text> linesOf(const std::string& path) {
  OpenFile(path, kIn, FileMode::input);
  LineFeedReader reader(kIn);
  std::vector<Text> lines;
  while (!reader.atEnd()) lines.push_back(reader.next());
  EXPECT_EQ(raisedBy([&] { reader.next(); }), ErrorCode::inputPastEndOfFile);
  CloseFiles();
  return lines;
}

TEST(LineFeedReader, LinesOfEitherLineEnd) {
  const Text longLine(40000, 'x');
  const Text cutLine = Text(20000, 'a') + "|" + Text(20000, 'b');
  std::vector<Text> many;
  for (int i = 0; i < 3000; ++i) many.push_back("line " + std::to_string(i));
  std::string manyLf;
  for (const Text& line : many) manyLf += line + "\n";
  std::vector<Text> longer;
  std::string longerLf;
  for (int i = 0; i < 2000; ++i) {
    longer.push_back("line " + std::to_string(i) + Text(40, 'x'));
    longerLf += longer.back() + "\n";
  }
  // Lines whose LF is the last byte of a cut piece.
  const Text untilCut(32766, 'a');
  struct {
    const char* name;
    std::string bytes;
    std::vector<Text> lines;
  } cases[] = {
      {"CR LF", "A\r\nB\r\n\r\n", {"A", "B", ""}},
      {"CR LF without a last line end", "rec one\r\n\r\nrec two", {"rec one", "", "rec two"}},
      {"LF", "A\nB\n\n", {"A", "B", ""}},
      {"LF without a last line end", "A\nB", {"A", "B"}},
      {"CR LF and LF mixed", "A\nB\r\nC\r\n", {"A", "B", "C"}},
      {"LF after CR LF", "a\r\nb\nc", {"a", "b", "c"}},
      // ReadLine keeps a CR after an LF as data; here it is part of the line end, so no line
      // holds a CR, which would end it when the line is written and read again.
      {"LF CR", "a\n\rb\n\r\rc", {"a", "b", "c"}},
      {"LF CR and CR LF", "A\n\r\nB", {"A", "", "B"}},
      {"no line end", "only", {"only"}},
      {"empty", "", {}},
      // A CR LF line beyond a text stays the two lines ReadLine makes of it.
      {"CR LF line of 40000 bytes", longLine + "\r\n",
       {Text(32767, 'x'), Text(40000 - 32767, 'x')}},
      {"LF lines across the cuts", manyLf, many},
      {"an LF line across a cut", "A\n" + cutLine + "\nB\n", {"A", cutLine, "B"}},
      {"longer LF lines across the cuts", longerLf, longer},
      {"an LF CR line end across a cut", untilCut + "\n\rB\n", {untilCut, "B"}},
      {"a CR LF line of 40000 bytes after a cut", untilCut + "\n" + longLine + "\r\n",
       {untilCut, Text(32767, 'x'), Text(40000 - 32767, 'x')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFile(dir / "FILE.TXT", c.bytes);
    EXPECT_EQ(linesOf(dir / "FILE.TXT"), c.lines);
  }
}

// A whole file at once, closed again: the LF file and its CR LF twin read the same.
TEST(ReadAllLines, LineFeedAndCrLfFilesGiveTheSameLines) {
  TempDir dir;
  writeFile(dir / "LF.DAT", "a\nb:info\n\n");
  writeFile(dir / "CRLF.DAT", "a\r\nb:info\r\n\r\n");
  const std::vector<Text> expected{"a", "b:info", ""};
  EXPECT_EQ(ReadAllLines(dir / "LF.DAT", kIn), expected);
  EXPECT_EQ(ReadAllLines(dir / "CRLF.DAT", kIn), expected);
  EXPECT_EQ(raisedBy([] { AtEndOfFile(kIn); }), ErrorCode::badFileNameOrNumber);
}

}  // namespace
