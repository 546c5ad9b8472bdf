// Which files are read as UTF-8, and what they become in code page 437.
#include <gtest/gtest.h>

#include "common/cp437_text.h"

namespace {

TEST(Cp437Text, ConversionTable) {
  struct Case {
    const char* what;
    std::string fileBytes;
    std::string bytes;
    // False means that the bytes come back as they were, either because nothing needed converting
    // or because the file is no valid UTF-8.
    bool converted;
    // Each entry holds the line, the place in the line and the character, with both numbers
    // counted from 1. In "5 €" on the second line the euro sign is the third character, hence {2,
    // 3}.
    std::vector<UnshownCharacter> unshown;
  };
  // Some literals are split in two because a hex escape takes in every hex digit that follows:
  // written in one piece, \x9C before "bungen" would swallow the b.
  const Case cases[] = {
      {"pure ASCII stays", "Chess game\r\n", "Chess game\r\n", false, {}},
      {"empty file", "", "", false, {}},
      {"UTF-8 letters", "J\xC3\xB6rg \xC3\x9C" "bungen\r\n", "J\x94rg \x9A" "bungen\r\n", true, {}},
      {"box drawing, three bytes each", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97", "\xC9\xCD\xBB",
       true, {}},
      {"no-break space is byte 255", "a\xC2\xA0" "b", "a\xFF" "b", true, {}},
      {"the euro sign has no glyph", "ab\r\n5 \xE2\x82\xAC\r\n", "ab\r\n5 ?\r\n", true,
       {{2, 3, U'€'}}},
      {"characters, not bytes, count in the line", "\xC3\xA9\xC3\xA9\xF0\x9F\x98\x80x\xE2\x82\xAC",
       "\x82\x82?x?", true,
       {{1, 3, U'\U0001F600'}, {1, 5, U'€'}}},
      {"a control-code glyph types no control code", "\xE2\x99\xAA\xE2\x98\xBA", "??", true,
       {{1, 1, U'♪'}, {1, 2, U'☺'}}},
      {"a byte order mark is dropped", "\xEF\xBB\xBF" "caf\xC3\xA9", "caf\x82", true, {}},
      {"code page 437 bytes stay", "J\x94rg \x9A" "bungen", "J\x94rg \x9A" "bungen", false, {}},
      {"one bad byte keeps the whole file", "\xC3\xA9 \xE9", "\xC3\xA9 \xE9", false, {}},
      {"overlong form is no UTF-8", "\xC0\xAF", "\xC0\xAF", false, {}},
      {"surrogate is no UTF-8", "\xED\xA0\x80", "\xED\xA0\x80", false, {}},
      {"cut character at the end", "caf\xC3", "caf\xC3", false, {}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80", false, {}},
  };
  for (const Case& c : cases) {
    const Cp437Text result = TextAsCp437(c.fileBytes);
    EXPECT_EQ(result.bytes, c.bytes) << c.what;
    EXPECT_EQ(result.converted, c.converted) << c.what;
    EXPECT_EQ(result.unshown, c.unshown) << c.what;
  }
}

// The lines of one file decide together: one line that is no UTF-8 keeps every line's bytes.
TEST(Cp437Text, LinesOfOneFileAreConvertedTogether) {
  const std::vector<Text> utf8 = {"Board", "J\xC3\xB6rg\nJ\xC3\xB6rg", "\xE2\x82\xAC"};
  const Cp437Lines converted = LinesAsCp437(utf8);
  EXPECT_TRUE(converted.converted);
  // An LF that a CR LF file holds as data stays in its line.
  EXPECT_EQ(converted.lines, (std::vector<Text>{"Board", "J\x94rg\nJ\x94rg", "?"}));
  EXPECT_EQ(converted.unshown, (std::vector<UnshownCharacter>{{3, 1, U'€'}}));
  const std::vector<Text> mixed = {"J\xC3\xB6rg", "J\x94rg"};
  const Cp437Lines kept = LinesAsCp437(mixed);
  EXPECT_FALSE(kept.converted);
  EXPECT_EQ(kept.lines, mixed);
}

}  // namespace
