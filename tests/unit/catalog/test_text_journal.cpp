// The journal's one rule of a line that counts: a whole line (ended by CR LF, as the appender
// sees it too), a key of the scan's form and a text the field of /N and /E could have taken.
// Anything else is skipped and counted; a cut last line is no line at all.
#include "catalog/text_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kKey = "GAMES/..............CHESS   .ZIP    1000  950914:";

struct JournalCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;  // those that count
  std::size_t skipped;
};

TEST(TextJournal, CountsOnlyWholeTypedLines) {
  const JournalCase cases[] = {
      {"whole lines", kKey + "Alpha\r\n" + kKey + "Bravo\r\n", {kKey + "Alpha", kKey + "Bravo"}, 0},
      {"a last line cut after its CR", kKey + "Alpha\r\n" + kKey + "Charlie\r", {kKey + "Alpha"},
       0},
      {"a last line without its line end", kKey + "Alpha\r\n" + kKey + "Cha", {kKey + "Alpha"},
       0},
      {"lines ended by LF alone", kKey + "Alpha\n" + kKey + "Bravo\n", {}, 0},
      {"an LF inside a line", kKey + "Al\npha\r\n", {}, 1},
      {"a text of 30 bytes", kKey + std::string(30, 'x') + "\r\n",
       {kKey + std::string(30, 'x')}, 0},
      {"a text of 31 bytes", kKey + std::string(31, 'x') + "\r\n", {}, 1},
      {"a text of 200 bytes", kKey + std::string(200, 'x') + "\r\n", {}, 1},
      {"a bare key", kKey + "\r\n", {}, 1},
      {"an empty line", "\r\n", {}, 1},
      {"the terminal title sequence", kKey + "\x1b]2;owned\x07\r\n", {}, 1},
      {"DEL", kKey + "a\x7f\r\n", {}, 1},
      {"a Ctrl-Z in the text", kKey + "a\x1a" "b\r\n", {}, 1},
      {"code page 437 letters", kKey + "M\x81ller \xff\r\n", {kKey + "M\x81ller \xff"}, 0},
      {"a key with an LF", "GAMES/\n............." + kKey.substr(20) + "Alpha\r\n", {}, 1},
      {"a key of another form", "GAMES/..............CHESS   .ZIP    10x0  950914:Alpha\r\n",
       {}, 1},
      {"odd lines among whole ones", kKey + "Alpha\r\nnoise\r\n" + kKey + "Bravo\r\n",
       {kKey + "Alpha", kKey + "Bravo"}, 1},
  };
  for (const JournalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const JournalLines journal = journalLinesOf(c.bytes);
    EXPECT_EQ(std::vector<std::string>(journal.lines.begin(), journal.lines.end()), c.lines);
    EXPECT_EQ(journal.skipped, c.skipped);
  }
}

}  // namespace
