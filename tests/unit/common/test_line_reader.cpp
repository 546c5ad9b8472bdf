// The line-end rule of every file the programs read: each case is read from a source that hands
// out whole blocks, from one that hands out a byte at a time (as a pipe may), and through a
// channel, where ReadLine past the last line raises 62.
#include "common/line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/files.h"
#include "tests/support/test_support.h"
#include "tests/unit/common/raised_by.h"

namespace {

using testing_support::TempDir;
using testing_support::writeFile;

// Hands out `bytes` in pieces of at most `piece` bytes and counts what it handed out.
struct PieceSource {
  std::string bytes;
  std::size_t piece;
  std::size_t handedOut = 0;

  LineReader reader(CtrlZ ctrlZ = CtrlZ::endsTheData) {
    return LineReader(
        [this](char* into, std::size_t room) {
          const std::size_t count = std::min({piece, room, bytes.size() - handedOut});
          bytes.copy(into, count, handedOut);
          handedOut += count;
          return count;
        },
        ctrlZ);
  }
};

std::vector<Text> linesOf(LineReader reader) {
  std::vector<Text> lines;
  while (!reader.atEnd()) lines.push_back(reader.next());
  EXPECT_EQ(reader.next(), "");
  return lines;
}

std::vector<Text> linesThroughAChannel(const std::string& path) {
  const Channel in{1};
  OpenFile(path, in, FileMode::input);
  std::vector<Text> lines;
  while (!AtEndOfFile(in)) lines.push_back(ReadLine(in));
  EXPECT_EQ(raisedBy([&] { ReadLine(in); }), ErrorCode::inputPastEndOfFile);
  CloseFiles();
  return lines;
}

struct ManyLines {
  std::string bytes;
  std::vector<Text> lines;
};

ManyLines manyLines(const char* lineEnd) {
  ManyLines many;
  for (int i = 0; i < 12000; ++i) {
    many.lines.push_back("LINE " + std::to_string(i) + std::string(i % 50, 'x'));
    many.bytes += many.lines.back() + lineEnd;
  }
  return many;
}

TEST(LineReader, LineEndRules) {
  const Text pastABlock(70000, 'x');
  const Text untilBlockEnd(65535, 'a');
  const ManyLines manyCrLf = manyLines("\r\n");
  const ManyLines manyLf = manyLines("\n");
  const struct {
    const char* name;
    std::string bytes;
    std::vector<Text> lines;
  } cases[] = {
      // The first line ends with CR LF: CR LF and CR alone end lines, an LF is data.
      {"CR LF lines", "A\r\nB\r\n\r\n", {"A", "B", ""}},
      {"last line without CR LF", "A\r\nB", {"A", "B"}},
      {"a lone LF in a CR LF file is data",
       "A\r\n...261225:Chess\nfirst please\r\nB\r\n", {"A", "...261225:Chess\nfirst please", "B"}},
      {"a lone LF at a line's end stays", "A\r\nB\n\r\nC", {"A", "B\n", "C"}},
      {"a CR after a lone LF ends the line", "A\r\nB\n\rC\r\n", {"A", "B\n", "C"}},
      {"CR alone, then text", "\rtext", {"", "text"}},
      {"CR alone first, then a lone LF", "A\rB\nC\r\n", {"A", "B\nC"}},
      {"CR CR LF is two empty lines", "\r\r\n", {"", ""}},
      {"one empty line", "\r\n", {""}},
      // The first line ends with LF alone: LF ends lines, a CR is dropped.
      {"LF lines", "A\nB\n\n", {"A", "B", ""}},
      {"LF without a last line end", "A\nB", {"A", "B"}},
      {"CR LF lines in an LF file", "A\nB\r\nC\r\n", {"A", "B", "C"}},
      {"CRs beside the LFs of an LF file", "a\n\rb\n\r\rc\r", {"a", "b", "c"}},
      {"LF CR LF", "A\n\r\nB", {"A", "", "B"}},
      {"a CR inside a line of an LF file", "a\nb\rc\n", {"a", "bc"}},
      {"LF first", "\nA\r\n", {"", "A"}},
      // Ctrl-Z ends the data, whatever the line ends.
      {"Ctrl-Z after the last CR LF", "A\r\n\x1a", {"A"}},
      {"Ctrl-Z hides the rest", "A\x1a" "B\r\nC\r\n", {"A"}},
      {"Ctrl-Z in an LF file", "A\nB\x1a\nC\n", {"A", "B"}},
      {"CR before Ctrl-Z", "A\r\x1a", {"A"}},
      {"only Ctrl-Z", "\x1a", {}},
      {"empty file", "", {}},
      {"NUL bytes are dropped", std::string("A\0B\r\n\0\r\n", 8), {"AB", ""}},
      {"only NUL bytes", std::string("\0\0", 2), {""}},
      {"code page 437 bytes pass", "\xC4\xCD\xFF\r\n", {"\xC4\xCD\xFF"}},
      // A UTF-8 byte-order mark is passed over at the start of the file only.
      {"byte-order mark before CR LF lines", "\xEF\xBB\xBF" "A\r\nB\r\n", {"A", "B"}},
      {"byte-order mark before an LF line", "\xEF\xBB\xBF\nA\n", {"", "A"}},
      {"byte-order mark alone", "\xEF\xBB\xBF", {}},
      {"byte-order mark and Ctrl-Z", "\xEF\xBB\xBF\x1a" "A", {}},
      {"two bytes of a mark are data", "\xEF\xBB" "A\r\n", {"\xEF\xBB" "A"}},
      {"a mark after the start is data", "A\r\n\xEF\xBB\xBF" "B", {"A", "\xEF\xBB\xBF" "B"}},
      // Lengths: no line is cut, and the line ends are found across blocks.
      {"a first line longer than a block, CR LF", pastABlock + "\r\nB\nC\r\n",
       {pastABlock, "B\nC"}},
      {"a first line longer than a block, LF", pastABlock + "\nB\r\nC", {pastABlock, "B", "C"}},
      {"a line longer than a text", "A\r\n" + Text(40000, 'y') + "\r\n", {"A", Text(40000, 'y')}},
      {"CR at the end of a block, its LF in the next", untilBlockEnd + "\r\nz\r\n",
       {untilBlockEnd, "z"}},
      {"CR LF lines across blocks", manyCrLf.bytes, manyCrLf.lines},
      {"LF lines across blocks", manyLf.bytes, manyLf.lines},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PieceSource blocks{c.bytes, c.bytes.size() + 1};
    EXPECT_EQ(linesOf(blocks.reader()), c.lines);
    PieceSource bytes{c.bytes, 1};
    EXPECT_EQ(linesOf(bytes.reader()), c.lines);
    writeFile(dir / "case.txt", c.bytes);
    EXPECT_EQ(linesThroughAChannel(dir / "case.txt"), c.lines);
  }
}

// In the files only these programs write, a Ctrl-Z is dropped, or kept in its line, and the
// data goes on; and the reader tells whether the last line ended, so that a line a crash cut
// off can be told.
TEST(LineReader, OwnFilesReadPastCtrlZAndTellACutLastLine) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<Text> lines;
    std::vector<Text> keptLines;  // with CtrlZ::kept
    bool lastEnded;
  } cases[] = {
      {"Ctrl-Z between lines", "A\r\n\x1a" "B\r\n", {"A", "B"}, {"A", "\x1a" "B"}, true},
      {"Ctrl-Z inside a line", "A\x1a" "B\r\nC\r\n", {"AB", "C"}, {"A\x1a" "B", "C"}, true},
      {"Ctrl-Z first does not decide the line ends", "\x1a" "A\nB\r\n", {"A", "B"},
       {"\x1a" "A", "B"}, true},
      {"a Ctrl-Z behind the last line", "A\r\n\x1a", {"A", ""}, {"A", "\x1a"}, false},
      {"a last line without its line end", "A\r\nB", {"A", "B"}, {"A", "B"}, false},
      {"a last line cut after its CR", "A\r\nB\r", {"A", "B"}, {"A", "B"}, true},
      {"LF lines", "A\nB\n", {"A", "B"}, {"A", "B"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const CtrlZ ctrlZ : {CtrlZ::dropped, CtrlZ::kept}) {
      for (const std::size_t piece : {c.bytes.size() + 1, std::size_t{1}}) {
        PieceSource source{c.bytes, piece};
        LineReader reader = source.reader(ctrlZ);
        std::vector<Text> lines;
        bool lastEnded = false;
        while (!reader.atEnd()) {
          lines.push_back(reader.next());
          lastEnded = reader.lineEnded();
        }
        EXPECT_EQ(lines, ctrlZ == CtrlZ::kept ? c.keptLines : c.lines);
        EXPECT_EQ(lastEnded, c.lastEnded);
      }
    }
  }
}

// A CR waits for the byte after it, but no line waits for the one after it: a pipe's first line
// comes as soon as it is written.
TEST(LineReader, NothingIsReadBeyondTheLineAskedFor) {
  const struct {
    std::string bytes;
    std::size_t readForFirstLine;
  } cases[] = {
      {"A\r\nB\r\n", 3},
      {"A\rB\r\n", 3},
      {"A\nB\n", 2},
      {"\n\n", 1},
      {"\xEF\xBB\xBF" "A\nB\n", 5},
      {"\xEF" "A\nB\n", 3},
  };
  for (const auto& c : cases) {
    PieceSource source{c.bytes, 1};
    LineReader reader = source.reader();
    ASSERT_FALSE(reader.atEnd());
    reader.next();
    EXPECT_EQ(source.handedOut, c.readForFirstLine) << c.bytes;
  }
}

// What the source raises reaches the caller, and a later read goes on from there.
TEST(LineReader, AFailingReadRaises) {
  int reads = 0;
  LineReader reader([&](char* into, std::size_t) -> std::size_t {
    if (++reads == 2) Raise(ErrorCode::deviceIoError, "ReadLine");
    into[0] = 'A';
    return reads < 4 ? 1 : 0;
  });
  EXPECT_FALSE(reader.atEnd());
  EXPECT_EQ(raisedBy([&] { reader.next(); }), ErrorCode::deviceIoError);
  EXPECT_EQ(reader.next(), "A");
  EXPECT_TRUE(reader.atEnd());
}

}  // namespace
