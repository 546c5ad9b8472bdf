// The shape of a description (conversion, controls, blanks, the cut at 30) and the text that a
// FILE_ID.DIZ gives.
#include "catalog/description_text.h"

#include <gtest/gtest.h>

namespace {

struct ShapeCase {
  const char* what;
  // A literal without a length ends at its first NUL, so the row with a NUL gives its 5 bytes
  // explicitly.
  std::string_view raw;
  Text shaped;
};

// A text over 30 characters is cut at the last blank that keeps at least 20: "Packet radio
// terminal program" is 29 and stays whole, while the blank behind "Tiny" would keep only 4, so
// that cut falls at 30. Frames are trimmed and a letter or digit is looked for in what the cut
// left, so 30 dashes before "Chess" give nothing. Codes are removed until none is left: taking |15
// out of "|1|155Chess" forms another |15, which goes too.
TEST(DescriptionText, ShapesTexts) {
  const ShapeCase cases[] = {
      {"short text as it is", "Chess game", "Chess game"},
      {"blanks at the ends and runs of them", "  Chess   game  ", "Chess game"},
      {"controls become blanks", "Chess\tgame\x02\x7F""3D", "Chess game 3D"},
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
      {"ANSI colours dropped whole", "\x1B[1;33mSPACE\x1B[0m wars\x1B[K", "SPACE wars"},
      {"other escape sequences", "\x1B]0;title\x07Go\x1B(B game\x1B]2;x\x1B\\\x1B=!\x1B",
       "Go game!"},
      {"an escape sequence cut short", "Chess\x1B[1;3", "Chess"},
      {"colours that lost their ESC", "[1;33mSPACE[0m wars", "SPACE wars"},
      {"brackets of a text stay", "Dipole [40m] [3m band [m]", "Dipole [40m] [3m band [m]"},
      {"pipe codes |00 to |31", "|14Chess|31 for |00two |32|7", "Chess for two |32|7"},
      {"Ctrl-A codes", "\x01HChess\x01n for two\x01", "Chess for two"},
      {"@X codes", "@X1FChess @X0e for two @XG1 @x1F", "Chess for two @XG1 @x1F"},
      {"codes around codes", "|1|155Chess@@X1FX1F", "Chess"},
      {"the frame around it goes", "\xBA \x1B[1;33mSPACE \x1B[0m\xBA\xDB", "SPACE"},
      {"drawing characters inside stay", "J\xC3\xB6rg \xCD Chess", "J\xC3\xB6rg \xCD Chess"},
      {"nor at the end of a cut", "Twenty-two letters ok \xB3 everything", "Twenty-two letters ok"},
      {"no letter or digit left by the cut", "------------------------------ Chess", ""},
      {"no letter or digit: art", "\xC9\xCD\xCD\xBB -=*?*=- \x1B[1m|15", ""},
      {"letters beyond ASCII count", "\x84 \xE3", "\x84 \xE3"},
  };
  for (const ShapeCase& c : cases) EXPECT_EQ(shapeDescription(c.raw), c.shaped) << c.what;
}

TEST(DescriptionText, MatchesTheExactHostNameFirstThenAnyCase) {
  const DescriptionTable table{{"packet_terminal_setup.txt", "Setup"},
                               {"CHESS.ZIP", "Chess"},
                               {"chess.zip", "its own line"}};
  EXPECT_EQ(describedAs(table, "Packet_Terminal_Setup.TXT", "PACKE~OU.TXT"), "Setup");
  // The names in the table are not shortened to 8.3 for the comparison, so a listed name matches
  // only a line that writes it.
  EXPECT_EQ(describedAs(table, "whatever long name", "packe~ou.txt"), std::nullopt);
  // The exact host name wins over an earlier line in another letter case.
  EXPECT_EQ(describedAs(table, "chess.zip", "CHESS.ZIP"), "its own line");
  // Neither line has this exact spelling, so the earlier of the two wins.
  EXPECT_EQ(describedAs(table, "Chess.Zip", "CHESS.ZIP"), "Chess");
  EXPECT_EQ(describedAs(table, "game.zip", "GAME.ZIP"), std::nullopt);
}

TEST(DescriptionText, ConvertsAFileThatIsUtf8AsAWhole) {
  const DescriptionLines utf8 = descriptionLines("\xEF\xBB\xBFj\xC3\xB6rg.txt J\xC3\xB6rg\r\n",
                                                    LineText::whole);
  EXPECT_TRUE(utf8.utf8);
  // Ends the test on a failure, as lines[0] below needs a line.
  ASSERT_EQ(utf8.lines.size(), 1U);
  // The file goes along with the text because its encoding settles whether \xC3\xB6 becomes the
  // one byte \x94 or stays two characters, as below.
  EXPECT_EQ(fileDescription(leadingName(utf8.lines[0])->rest, utf8), "J\x94rg");
  // One byte that is no UTF-8 makes the whole file code page 437.
  const DescriptionLines cp437 = descriptionLines("a J\xC3\xB6rg\nb M\x81ller\n", LineText::whole);
  // The \x81 follows no UTF-8 lead byte, so even the valid pair in the line before it stays two
  // characters.
  EXPECT_FALSE(cp437.utf8);
  EXPECT_EQ(fileDescription("J\xC3\xB6rg", cp437), "J\xC3\xB6rg");
}

TEST(DescriptionText, SplitsLinesUpToCtrlZ) {
  // The literal is parted behind \x1A because the f of "four" would be read as one more hex digit.
  const DescriptionLines file = descriptionLines("one\r\ntwo\nthree\x1A" "four\n", LineText::whole);
  EXPECT_EQ(file.lines, (std::vector<std::string_view>{"one", "two", "three"}));
}

TEST(DescriptionText, JoinsTheLinesOfAFileIdDiz) {
  // The first two texts joined make 23 characters; " players" would make 31, over the limit of 30,
  // so the cut falls before it. Blank lines add nothing, not even a second blank.
  EXPECT_EQ(dizDescription("  CHESS 3.1  \r\n\r\n Chess for two\r\n   \r\nplayers and more\r\n"),
            "CHESS 3.1 Chess for two");
  EXPECT_EQ(dizDescription("Short\nText"), "Short Text");
  EXPECT_EQ(dizDescription("\xE2\x98\x85 Star chart\n"), "? Star chart");
  EXPECT_EQ(dizDescription("\r\n \r\n"), "");
  // Frames and colours around the text, in code page 437 and in UTF-8.
  EXPECT_EQ(dizDescription("\xC9\xCD\xCD\xBB\r\n\xBA \x1B[1;33mSPACE \x1B[0m\xBA\r\n"
                           "\xBA|15 shoot them up \xBA\r\n\xC8\xCD\xCD\xBC\r\n"),
            "SPACE shoot them up");
  // The same frame characters as above, spelled in UTF-8, go the same way.
  EXPECT_EQ(dizDescription("\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\n"
                           "\xE2\x95\x91 Star chart \xE2\x95\x91\n"),
            "Star chart");
}

}  // namespace
