// A record of the old catalogue with a text that holds a Ctrl-Z, in its text or its key, is
// found by its line and written with a blank there; every other line stays byte for byte.
#include "catalog/own_text_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kKey = "GAMES/..............README  .TXT       7  950914:";

TEST(OwnTextFiles, ACtrlZOfATextBecomesABlank) {
  const struct {
    std::string line;
    bool found;
    std::string mended;
  } cases[] = {
      {kKey + "Read\x1ame", true, kKey + "Read me"},
      {kKey + "\x1a" "Read\x1a\x1a", true, kKey + " Read  "},
      {kKey + "Read me", false, kKey + "Read me"},
      // In a key it matches no scanned file, so the line leaves for ZORB#.OLD, whose reader
      // drops the byte: the line would be no record there, and its text would be lost.
      {"GAMES/\x1a" + kKey.substr(7) + "Read me", true, "GAMES/ " + kKey.substr(7) + "Read me"},
      // A bare record, an empty line and a Ctrl-Z behind the last line have no text to keep.
      {kKey.substr(0, 48) + "\x1a", false, kKey.substr(0, 48) + "\x1a"},
      {"", false, ""},
      {"\x1a", false, "\x1a"},
  };
  LineBlock lines;
  std::vector<std::size_t> expectedFound;
  for (const auto& row : cases) {
    if (row.found) expectedFound.push_back(lines.size());
    lines.append(row.line);
  }
  EXPECT_EQ(linesWithCtrlZ(lines), expectedFound);
  const LineBlock mended = withCtrlZAsBlank(std::move(lines));
  ASSERT_EQ(mended.size(), std::size(cases));
  for (std::size_t at = 0; at < mended.size(); ++at) {
    EXPECT_EQ(mended[at], cases[at].mended) << at;
  }
}

TEST(OwnTextFiles, TheCauseNamesTheLineAndTheText) {
  EXPECT_EQ(ctrlZCause(3, kKey + "Read\x1ame"),
            "ZORB#.DAT line 3: the text \"Read\x1ame\" holds a Ctrl-Z, at which vostrane and ZORB "
            "stop reading the catalogue");
  EXPECT_EQ(ctrlZCause(4, "GAMES/\x1a" + kKey.substr(7) + "Read me"),
            "ZORB#.DAT line 4: the line \"GAMES/\x1a" + kKey.substr(7) +
                "Read me\" holds a Ctrl-Z, at which vostrane and ZORB stop reading the catalogue");
}

}  // namespace
