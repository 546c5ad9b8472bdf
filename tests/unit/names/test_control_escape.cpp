#include "names/control_escape.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "names/utf8_character.h"

namespace {

using namespace std::string_literals;

// The text back from its escaped form: "\xHH" is the byte HH, any other byte stands for itself.
std::string readBack(const std::string& shown) {
  std::string text;
  for (std::size_t at = 0; at < shown.size(); ++at) {
    if (shown.compare(at, 2, "\\x") == 0 && at + 4 <= shown.size()) {
      text += static_cast<char>(std::stoi(shown.substr(at + 2, 2), nullptr, 16));
      at += 3;
    } else {
      text += shown[at];
    }
  }
  return text;
}

// A control character that a terminal would obey, whether a byte alone or encoded as UTF-8.
bool holdsControlCharacter(const std::string& shown) {
  for (std::size_t at = 0; at < shown.size();) {
    const std::optional<char32_t> character = dos_names::decodeUtf8At(shown, at);
    const char32_t value = character ? *character : static_cast<unsigned char>(shown[at++]);
    if (value < 0x20 || (value >= 0x7F && value <= 0x9F)) return true;
  }
  return false;
}

TEST(ControlEscape, Table) {
  struct Case {
    const char* what;
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"a title sequence", "GAMES\x1b]2;PWNED\a/", "GAMES\\x1b]2;PWNED\\x07/"},
      {"a lone CSI", "A\x9b" "6n", "A\\x9b6n"},
      {"DEL", "A\x7f", "A\\x7f"},
      {"a tab", "MY\tGAMES", "MY\\x09GAMES"},
      {"a line feed and NUL", "A\n\0B"s, "A\\x0a\\x00B"},
      {"a lone continuation byte", "\x80", "\\x80"},
      {"UTF-8 with a continuation byte in the C1 range", "\xc4\x80" "BERT caf\xc3\xa9",
       "\xc4\x80" "BERT caf\xc3\xa9"},
      {"a C1 character in UTF-8", "\xc2\x9b" "6n", "\\xc2\\x9b6n"},
      {"an overlong form", "\xc0\x80", "\xc0\\x80"},
      {"a lead byte cut off by a control byte", "\xc4\x1b", "\xc4\\x1b"},
      {"a byte that is no control", "M\xfc" "LLER", "M\xfc" "LLER"},
      {"a DOS path", "C:\\AREA\\GAMES\\", "C:\\AREA\\GAMES\\"},
      {"a backslash before x", "FILES\\xfer\\", "FILES\\x5cxfer\\"},
      {"a backslash before an escape", "GAMES\\\x1b", "GAMES\\x5c\\x1b"},
      {"two backslashes", "\\\\SERVER", "\\x5c\\SERVER"},
      {"an escape typed as text", "\\x1b", "\\x5cx1b"},
      {"plain text", "ZORB.CNF line 7: \"GAMES/\"", "ZORB.CNF line 7: \"GAMES/\""},
      {"nothing", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(dos_names::escapeControlBytes(c.text), c.shown);
    EXPECT_EQ(readBack(c.shown), c.text);
    // The same bytes count as control bytes where a yes or no is asked.
    std::string escapes = c.shown;
    for (std::size_t at; (at = escapes.find("\\x5c")) != std::string::npos;) escapes.erase(at, 4);
    EXPECT_EQ(dos_names::holdsControlBytes(c.text), escapes.find("\\x") != std::string::npos);
  }
}

// Every text of two bytes and a backslash: nothing a terminal obeys is left, and the text can
// be read back.
TEST(ControlEscape, EveryPairOfBytesAfterABackslash) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const std::string text{'\\', static_cast<char>(first), static_cast<char>(second)};
      const std::string shown = dos_names::escapeControlBytes(text);
      ASSERT_FALSE(holdsControlCharacter(shown)) << first << " " << second;
      ASSERT_EQ(readBack(shown), text) << first << " " << second;
    }
  }
}

}  // namespace
