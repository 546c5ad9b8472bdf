// FILES.BBS: the simple and the extended form, counts, continuation and comment lines, quoted
// long names, letter case and 8.3 names.
#include "catalog/files_bbs.h"

#include <gtest/gtest.h>

namespace {

// Each case gives a whole file and the pairs expected from it. Size, date and download count must
// not show up in the text, and lines that give no pair are simply absent from the table.
struct FilesBbsCase {
  const char* what;
  std::string_view file;
  DescriptionTable table;
};

TEST(FilesBbs, ReadsItsForms) {
  // Size and date go together: "12 01-02-95" is dropped, but the 1000 of "1000 games in one" has
  // no date behind it and stays. The count in brackets may follow the name or the date. If nothing
  // is left after these, as for SIZE.ZIP and COUNT.ZIP, the line gives no entry.
  const FilesBbsCase cases[] = {
      {"simple form", "CHESS.ZIP  Chess for two\r\n", {{"CHESS.ZIP", "Chess for two"}}},
      {"extended form", "CHESS.ZIP 123456 01-02-95 Chess for two\r\n",
       {{"CHESS.ZIP", "Chess for two"}}},
      {"extended form, other dates", "A.ZIP 12 1995/02/01 Ay\r\nB.ZIP 7 01.02.95 Bee\r\n"
       "C.ZIP 9 12-95 Sea\r\n",
       {{"A.ZIP", "Ay"}, {"B.ZIP", "Bee"}, {"C.ZIP", "Sea"}}},
      {"a number without a date is text", "GAMES.ZIP 1000 games in one\r\n",
       {{"GAMES.ZIP", "1000 games in one"}}},
      {"download count dropped", "GO.ZIP [03] Go\r\nGO2.ZIP 12 01-02-95 [0] Go too\r\n",
       {{"GO.ZIP", "Go"}, {"GO2.ZIP", "Go too"}}},
      {"continuation lines ignored",
       "SAT.ZIP Keplerian elements\r\n                 for the AMSAT birds\r\n"
       "+ more\r\n| and more\r\n\tand a tab\r\n",
       {{"SAT.ZIP", "Keplerian elements"}}},
      {"comments and empty lines skipped",
       "-------------------\r\n- Area 7: games\r\n\r\n CHESS.ZIP not a name line\r\n"
       "GO.ZIP Go\r\n",
       {{"GO.ZIP", "Go"}}},
      {"quoted long name", "\"Packet Radio Primer.pdf\"  12 01-02-95 Primer\r\n",
       {{"Packet Radio Primer.pdf", "Primer"}}},
      {"odd lines give nothing", "NOTEXT.ZIP\r\nSIZE.ZIP 12 01-02-95\r\nCOUNT.ZIP [3]\r\n", {}},
      {"a long text is cut", "BIG.ZIP A collection of packet radio programs for DOS\r\n",
       {{"BIG.ZIP", "A collection of packet radio"}}},
  };
  // The label names the failing case, as the loop goes on after a failure.
  for (const FilesBbsCase& c : cases) EXPECT_EQ(readFilesBbs(c.file), c.table) << c.what;
}

TEST(FilesBbs, FindsByHostOrListedNameInAnyCase) {
  const DescriptionTable table =
      readFilesBbs("chess.zip Chess\r\nPACKE~OU.TXT Setup\r\n\"My File.txt\" Mine\r\n");
  EXPECT_EQ(describedAs(table, "CHESS.ZIP", "CHESS.ZIP"), "Chess");
  // Found by the listed 8.3 name, since the host name is not in the file.
  EXPECT_EQ(describedAs(table, "packet_terminal_setup.txt", "PACKE~OU.TXT"), "Setup");
  // The quotes are not part of the stored name, so the host name matches without them.
  EXPECT_EQ(describedAs(table, "my file.TXT", "MYFIL~AB.TXT"), "Mine");
}

}  // namespace
