// DESCRIPT.ION: its forms, odd lines, quoted long names, extended data, letter case and 8.3
// names.
#include "catalog/descript_ion.h"

#include <gtest/gtest.h>

namespace {

struct DescriptIonCase {
  const char* what;
  std::string_view file;
  DescriptionTable table;
};

// Names keep the bytes of the file, while texts end up in code page 437: in the UTF-8 case
// f\xC3\xBCr.txt stays as it is and F\xC3\xBCr becomes F\x81r. The \xFF there lies behind byte 4,
// so it does not make the file count as code page 437.
TEST(DescriptIon, ReadsItsForms) {
  const DescriptIonCase cases[] = {
      {"name and text", "CHESS.ZIP Chess for two\r\n", {{"CHESS.ZIP", "Chess for two"}}},
      {"LF lines, tabs and several blanks", "chess.zip\t  Chess\nGO.EXE   Go\n",
       {{"chess.zip", "Chess"}, {"GO.EXE", "Go"}}},
      {"quoted long name", "\"Packet Radio Primer.pdf\" The primer\r\n",
       {{"Packet Radio Primer.pdf", "The primer"}}},
      {"quoted name without blanks behind it", "\"a b.txt\"Text\r\n", {{"a b.txt", "Text"}}},
      {"extended data after byte 4", "SAT.ZIP Keplerian elements\x04\xC2\x01\x02 binary\r\n",
       {{"SAT.ZIP", "Keplerian elements"}}},
      {"UTF-8 with extended data that is none",
       "\xEF\xBB\xBF" "f\xC3\xBCr.txt F\xC3\xBCr dich\x04\xC2\x01\xFF\r\nGO.ZIP Go\x04\xC2\r\n",
       {{"f\xC3\xBCr.txt", "F\x81r dich"}, {"GO.ZIP", "Go"}}},
      {"colours and frames",
       "ART.ZIP \xBA \x1B[1;33mSpace\x1B[0m \xBA\r\nLINE.ZIP \xCD\xCD\xCD\r\n",
       {{"ART.ZIP", "Space"}}},
      {"odd lines give nothing",
       "\r\n   indented text\r\nNOTEXT.TXT\r\nBLANKS.TXT    \r\n\"unclosed name text\r\n"
       "\"\" empty name\r\nOK.TXT ok\r\n",
       {{"OK.TXT", "ok"}}},
      {"a long text is cut", "BIG.ZIP A collection of packet radio programs for DOS\r\n",
       {{"BIG.ZIP", "A collection of packet radio"}}},
      {"a last line without its end", "LAST.TXT last", {{"LAST.TXT", "last"}}},
      {"empty file", "", {}},
  };
  // The whole table is compared, so an odd line that slipped in as an entry would fail its case as
  // well.
  for (const DescriptIonCase& c : cases) EXPECT_EQ(readDescriptIon(c.file), c.table) << c.what;
}

TEST(DescriptIon, FindsByExactHostNameThenHostOrListedNameInAnyCase) {
  // readme.txt stands before README.TXT, so the lookups below can tell an exact match from the
  // first match in any case.
  const DescriptionTable table = readDescriptIon(
      "\"Packet Radio Primer.pdf\" Primer\r\nreadme.txt Read me\r\nPACKE~OU.TXT Setup\r\n"
      "README.TXT README in capitals\r\n");
  EXPECT_EQ(describedAs(table, "packet radio primer.PDF", "PACKE~YC.PDF"), "Primer");
  EXPECT_EQ(describedAs(table, "README.TXT", "README.TXT"), "README in capitals");
  EXPECT_EQ(describedAs(table, "readme.txt", "README.TXT"), "Read me");
  // No line has this exact spelling and two match in any case, so the earlier one wins.
  EXPECT_EQ(describedAs(table, "ReadMe.Txt", "README.TXT"), "Read me");
  // The host name matches no line; the listed 8.3 name does.
  EXPECT_EQ(describedAs(table, "packet_terminal_setup.txt", "PACKE~OU.TXT"), "Setup");
  EXPECT_EQ(describedAs(table, "other.txt", "OTHER.TXT"), std::nullopt);
}

}  // namespace
