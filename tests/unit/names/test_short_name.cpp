/*
 * Three tables pin down the DOS naming helpers: which names already are short names, which alias a
 * host name gets in a given form, and which form is read back from an alias. Four of the aliases
 * built in the second table return in the third with the same form number, so building and reading
 * must be changed together.
 */
#include "names/short_name.h"

#include <gtest/gtest.h>

namespace {

TEST(IsShortName, Table) {
  // Letter case does not matter here, but lengths do: LONGFILES has nine characters before the dot
  // and TEXT has four after it. A trailing dot is refused too.
  const std::pair<const char*, bool> cases[] = {
      {"README.TXT", true}, {"readme.txt", true}, {"MAKEFILE", true}, {"A.B", true},
      {"{X}~1.$$$", true},  {"LONGFILES", false}, {"A.TEXT", false},  {"A.B.C", false},
      {"NAME.", false},     {"MY FILE", false},   {"A+B", false},     {"caf\xC3\xA9", false},
      {".hidden", false},   {"", false},
  };
  for (const auto& [name, valid] : cases) EXPECT_EQ(dos_names::isShortName(name), valid) << name;
}

// Fixed values: the same name gives the same alias on every run and every machine.
TEST(AliasForm, DependsOnTheNameAlone) {
  struct Case {
    const char* hostName;
    int form;
    const char* alias;
  };
  // Form n puts n + 2 characters after the tilde and shortens the name until the part before the
  // dot fits in eight: form 0 gives PACKE~OU, form 5 leaves only ~0NECI01.
  const Case cases[] = {
      {"packet_terminal_setup.txt", 0, "PACKE~OU.TXT"},
      {"packet_terminal_setup.txt", 1, "PACK~W99.TXT"},
      {"packet_terminal_setup.txt", 5, "~0NECI01.TXT"},
      {"release notes.text", 0, "RELEA~YC.TEX"},
      {"LongFileName2.txt", 0, "LONGF~S2.TXT"},
      {"longfilename.txt", 0, "LONGF~KO.TXT"},
      {"my archive.tar.gz", 0, "MYARC~1F.GZ"},
      {"a+b", 0, "AB~YD"},
      {"a+b", 4, "A~O45WDB"},
      {"++.txt", 0, "~5H.TXT"},
      {"README.", 0, "READM~57"},
      {"a.b.c", 2, "AB~1BLR.C"},
  };
  for (const Case& c : cases) EXPECT_EQ(dos_names::aliasForm(c.hostName, c.form), c.alias) << c.hostName;
}

TEST(AliasFormOf, TellsTheFormByTheCharactersAfterTheLastTilde) {
  // One character after the tilde is too few for a form, and the eight of ~01234567 are too many.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"PACKE~OU.TXT", 0}, {"PACK~W99.TXT", 1}, {"~0NECI01.TXT", 5}, {"AB~YD", 0},
      {"A~B~C~1Z", 0},     {"README.TXT", std::nullopt}, {"LONGFI~1.TXT", std::nullopt},
      {"AB~yd", std::nullopt}, {"AB~?D", std::nullopt}, {"~01234567", std::nullopt},
  };
  for (const auto& [name, form] : cases) EXPECT_EQ(dos_names::aliasFormOf(name), form) << name;
}

}  // namespace
