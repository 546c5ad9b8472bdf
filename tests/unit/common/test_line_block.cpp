// A file's lines in blocks: the same lines ReadAllLines gives, in order, whatever their length
// and however many blocks they fill, and still in place after the block is moved.
#include "common/line_block.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_support.h"

namespace {

using testing_support::TempDir;
using testing_support::writeFile;

const Channel kIn{1};

std::vector<Text> textsOf(const LineBlock& block) { return {block.begin(), block.end()}; }

TEST(LineBlock, HoldsTheLinesReadAllLinesGivesAcrossBlocks) {
  // About 3 MiB of catalogue-like lines, empty lines among them, and lines longer than a
  // block and longer than a text.
  std::string lineFeedFile;
  std::string crLfFile;
  for (int i = 0; i < 40000; ++i) {
    std::string line = i % 7 == 0 ? "" : std::string(20 + i % 61, static_cast<char>('a' + i % 26));
    if (i == 12345) line = std::string(std::size_t{3} << 19, 'x');
    if (i == 23456) line = std::string(40000, 'y');
    lineFeedFile += line + "\n";
    crLfFile += line + "\r\n";
  }
  TempDir dir;
  for (const auto& [name, bytes] : {std::pair{"LF.DAT", lineFeedFile}, {"CRLF.DAT", crLfFile}}) {
    writeFile(dir / name, bytes);
    const std::vector<Text> expected = ReadAllLines(dir / name, kIn);
    LineBlock block = ReadLineBlock(dir / name, kIn);
    EXPECT_EQ(textsOf(block), expected) << name;
    const LineBlock moved = std::move(block);
    EXPECT_EQ(textsOf(moved), expected) << name << ", moved";
  }
}

}  // namespace
