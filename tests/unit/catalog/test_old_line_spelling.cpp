// Old lines whose directory columns hold an entry's UTF-8 bytes are read with the entry in code
// page 437, as the scan spells it now; every other line stays byte for byte.
#include "catalog/old_line_spelling.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kRest = "E       .ZIP       1  950914:Exercises";

TEST(OldLineSpelling, OnlyUtf8DirectoryColumnsChange) {
  const struct {
    std::string line;
    std::string read;
  } cases[] = {
      {"\xC3\x9C" "bungen/..........." + kRest, "\x9A" "bungen/............" + kRest},
      // Already code page 437, or bytes that are no UTF-8: as they stand.
      {"\x9A" "bungen/............" + kRest, "\x9A" "bungen/............" + kRest},
      {"GAMES/.............." + kRest, "GAMES/.............." + kRest},
      // UTF-8 in the program information is the operator's text, not the key.
      {"GAMES/..............E       .ZIP       1  950914:J\xC3\xB6rg",
       "GAMES/..............E       .ZIP       1  950914:J\xC3\xB6rg"},
      // A character without a glyph, and the empty last line.
      {"\xE2\x82\xAC" "/" + std::string(16, '.') + kRest, "?/" + std::string(18, '.') + kRest},
      {"", ""},
  };
  for (const auto& row : cases) EXPECT_EQ(lineInCp437(row.line), row.read) << row.line;
}

TEST(OldLineSpelling, ABlockChangesOnlyWhereALineDoes) {
  LineBlock block;
  block.append("GAMES/.............." + kRest);
  block.append("\xC3\x9C" "bungen/..........." + kRest);
  block.append("");
  const LineBlock read = withCp437DirectoryTexts(std::move(block));
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0], "GAMES/.............." + kRest);
  EXPECT_EQ(read[1], "\x9A" "bungen/............" + kRest);
  EXPECT_EQ(read[2], "");
}

}  // namespace
