// The lines of a catalogue file from the pieces ReadLine gives: CR LF files as they always read,
// LF files line for line, also where a piece is cut at the text limit.
#include "catalog/catalogue_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/test_support.h"

namespace {

std::vector<Text> split(const std::vector<Text>& pieces) {
  LineFeedSplitter splitter;
  for (const Text& piece : pieces) splitter.add(piece);
  return splitter.finish();
}

TEST(LineFeedSplitter, CrLfPiecesStayAsTheyAre) {
  EXPECT_EQ(split({"rec one", "", "rec two"}), (std::vector<Text>{"rec one", "", "rec two"}));
  EXPECT_EQ(split({}), std::vector<Text>{});
}

TEST(LineFeedSplitter, EachLineFeedEndsALine) {
  // A whole LF file as one piece: its empty last line is kept, the final LF adds none.
  EXPECT_EQ(split({"a\nb\n\n"}), (std::vector<Text>{"a", "b", ""}));
  EXPECT_EQ(split({"a\r\nb\nc"}), (std::vector<Text>{"a", "b", "c"}));
  // ReadLine keeps a CR after an LF as data; here it is part of the line end, so no line holds
  // a CR, which would end it when the line is written and read again.
  EXPECT_EQ(split({"a\n\rb\n\r\rc"}), (std::vector<Text>{"a", "b", "c"}));
  // Mixed: a CR LF line, then LF lines.
  EXPECT_EQ(split({"a", "b\nc\n"}), (std::vector<Text>{"a", "b", "c"}));
}

TEST(LineFeedSplitter, ALineCutAtTheTextLimitGoesOnInTheNextPiece) {
  Text file;
  std::vector<Text> lines;
  for (int i = 0; i < 2000; ++i) {
    lines.push_back("line " + std::to_string(i) + Text(40, 'x'));
    file += lines.back() + "\n";
  }
  std::vector<Text> pieces;
  for (size_t at = 0; at < file.size(); at += kMaxTextLength) {
    pieces.push_back(file.substr(at, kMaxTextLength));
  }
  ASSERT_GT(pieces.size(), 2u);
  EXPECT_EQ(split(pieces), lines);
}

// Through the channel: the LF file and its CR LF twin read the same.
TEST(ReadCatalogueFile, LineFeedAndCrLfFilesGiveTheSameLines) {
  testing_support::TempDir dir;
  testing_support::writeFile(dir / "LF.DAT", "a\nb:info\n\n");
  testing_support::writeFile(dir / "CRLF.DAT", "a\r\nb:info\r\n\r\n");
  const std::vector<Text> expected{"a", "b:info", ""};
  EXPECT_EQ(readCatalogueFile(dir / "LF.DAT", Channel{1}), expected);
  EXPECT_EQ(readCatalogueFile(dir / "CRLF.DAT", Channel{1}), expected);
}

}  // namespace
