// The lines of files with CR LF or LF line ends, as the list publisher reads its catalogue and
// its texts: LF files give the lines a CR LF file gives, also across ReadLine's 32767-byte cuts.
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
  struct {
    const char* name;
    std::string bytes;
    std::vector<Text> lines;
  } cases[] = {
      {"CR LF", "A\r\nB\r\n\r\n", {"A", "B", ""}},
      {"LF", "A\nB\n\n", {"A", "B", ""}},
      {"LF without a last line end", "A\nB", {"A", "B"}},
      {"CR LF and LF mixed", "A\nB\r\nC\r\n", {"A", "B", "C"}},
      {"no line end", "only", {"only"}},
      {"empty", "", {}},
      // A CR LF line beyond a text stays the two lines ReadLine makes of it.
      {"CR LF line of 40000 bytes", longLine + "\r\n",
       {Text(32767, 'x'), Text(40000 - 32767, 'x')}},
      {"LF lines across the cuts", manyLf, many},
      {"an LF line across a cut", "A\n" + cutLine + "\nB\n", {"A", cutLine, "B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFile(dir / "FILE.TXT", c.bytes);
    EXPECT_EQ(linesOf(dir / "FILE.TXT"), c.lines);
  }
}

}  // namespace
