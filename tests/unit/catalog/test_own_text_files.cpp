// A text of the old catalogue that holds a Ctrl-Z is found by its line and written with a blank
// there; every other line, and a Ctrl-Z in a key, stays byte for byte.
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
      // A key has no text to mend (it matches no scanned file anyway), nor has a bare record,
      // an empty line or a Ctrl-Z behind the last line.
      {"GAMES/\x1a" + kKey.substr(7) + "Read me", false, "GAMES/\x1a" + kKey.substr(7) + "Read me"},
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
}

}  // namespace
