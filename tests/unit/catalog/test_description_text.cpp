// The shape of a description (conversion, controls, blanks, the cut at 30) and the text that a
// FILE_ID.DIZ gives.
#include "catalog/description_text.h"

#include <gtest/gtest.h>

namespace {

struct ShapeCase {
  const char* what;
  std::string_view raw;
  Text shaped;
};

TEST(DescriptionText, ShapesTexts) {
  const ShapeCase cases[] = {
      {"short text as it is", "Chess game", "Chess game"},
      {"blanks at the ends and runs of them", "  Chess   game  ", "Chess game"},
      {"controls become blanks", "Chess\tgame\x01\x7F""3D", "Chess game 3D"},
      {"NUL and Ctrl-Z too", std::string_view("a\0b\x1A" "c", 5), "a b c"},
      {"exactly 30", "123456789 123456789 1234567890", "123456789 123456789 1234567890"},
      {"cut at the last blank keeping 20", "Packet radio terminal program for DOS",
       "Packet radio terminal program"},
      {"a blank right after 30 keeps 30", "123456789012345678901234567890 more",
       "123456789012345678901234567890"},
      {"no blank at 20 or later: hard", "Satellite-tracking-with-keplerian elements",
       "Satellite-tracking-with-kepler"},
      {"a blank before 20 only: hard", "Tiny Averyveryverylongwordwithoutblanks",
       "Tiny Averyveryverylongwordwith"},
      {"only blanks and controls", " \t\r ", ""},
      {"code page 437 bytes stay", "M\x81ller's \x84rger", "M\x81ller's \x84rger"},
  };
  for (const ShapeCase& c : cases) EXPECT_EQ(shapeDescription(c.raw), c.shaped) << c.what;
}

TEST(DescriptionText, MatchesTheExactHostNameFirstThenAnyCase) {
  const DescriptionTable table{{"packet_terminal_setup.txt", "Setup"},
                               {"CHESS.ZIP", "Chess"},
                               {"chess.zip", "its own line"}};
  EXPECT_EQ(describedAs(table, "Packet_Terminal_Setup.TXT", "PACKE~OU.TXT"), "Setup");
  EXPECT_EQ(describedAs(table, "whatever long name", "packe~ou.txt"), std::nullopt);
  // The exact host name wins over an earlier line in another letter case.
  EXPECT_EQ(describedAs(table, "chess.zip", "CHESS.ZIP"), "its own line");
  EXPECT_EQ(describedAs(table, "Chess.Zip", "CHESS.ZIP"), "Chess");
  EXPECT_EQ(describedAs(table, "game.zip", "GAME.ZIP"), std::nullopt);
}

TEST(DescriptionText, ConvertsAFileThatIsUtf8AsAWhole) {
  const DescriptionLines utf8 = descriptionLines("\xEF\xBB\xBFj\xC3\xB6rg.txt J\xC3\xB6rg\r\n",
                                                    LineText::whole);
  EXPECT_TRUE(utf8.utf8);
  ASSERT_EQ(utf8.lines.size(), 1U);
  EXPECT_EQ(fileDescription(leadingName(utf8.lines[0])->rest, utf8), "J\x94rg");
  // One byte that is no UTF-8 makes the whole file code page 437.
  const DescriptionLines cp437 = descriptionLines("a J\xC3\xB6rg\nb M\x81ller\n", LineText::whole);
  EXPECT_FALSE(cp437.utf8);
  EXPECT_EQ(fileDescription("J\xC3\xB6rg", cp437), "J\xC3\xB6rg");
}

TEST(DescriptionText, SplitsLinesUpToCtrlZ) {
  const DescriptionLines file = descriptionLines("one\r\ntwo\nthree\x1A" "four\n", LineText::whole);
  EXPECT_EQ(file.lines, (std::vector<std::string_view>{"one", "two", "three"}));
}

TEST(DescriptionText, JoinsTheLinesOfAFileIdDiz) {
  EXPECT_EQ(dizDescription("  CHESS 3.1  \r\n\r\n Chess for two\r\n   \r\nplayers and more\r\n"),
            "CHESS 3.1 Chess for two");
  EXPECT_EQ(dizDescription("Short\nText"), "Short Text");
  EXPECT_EQ(dizDescription("\xE2\x98\x85 Star chart\n"), "? Star chart");
  EXPECT_EQ(dizDescription("\r\n \r\n"), "");
}

}  // namespace
