// Names of kolvar and vostrane found on a real disk, by the rule the lister lists them by.
#include "common/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/dos_name_cases.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::TempDir;

TEST(ResolveName, FindsTheDirectoryOfEveryPathOfTheTable) {
  for (const testing_support::DosNameCase& c : testing_support::dosNameCases()) {
    TempDir temp;
    testing_support::makeTree(temp, c);
    std::string dosPath = temp / c.dosPath;
    EXPECT_EQ(NamesDirectory(dosPath), c.hostPath != nullptr) << c.what;
    if (c.hostPath == nullptr) continue;
    ResolvedName resolved = ResolveName(dosPath);
    EXPECT_EQ(resolved.status, NameStatus::found) << c.what;
    EXPECT_EQ(resolved.path, temp / c.hostPath) << c.what;
  }
}

// A file name of the shared library finds the file the lister lists under it.
TEST(ResolveName, FindsEachFileOfACaseClashByItsListedName) {
  TempDir temp;
  testing_support::writeFile(temp / "SAME.TXT", "capitals");
  testing_support::writeFile(temp / "same.txt", "small");
  EXPECT_EQ(ResolveName(temp / "same.txt").path, temp / "SAME.TXT");
  EXPECT_EQ(ResolveName(temp / "SAME~ST.TXT").path, temp / "same.txt");
  EXPECT_EQ(FindInDirectory(temp.path(), "same~st.txt"), "same.txt");
  EXPECT_EQ(FindInDirectory(temp.path(), "NONE.TXT"), "");
}

// A directory that is there by its name in capitals is taken without the lookup, which tries
// that form first; anything else there in capitals (a file, a link that leads nowhere) is
// what the lookup finds too, so the directory in small letters beside it is not named.
TEST(NamesDirectory, TheNameInCapitalsFindsWhatTheLookupFinds) {
  TempDir temp;
  testing_support::writeFile(temp / "area/x.zip", "x");
  testing_support::writeFile(temp / "DATA", "a file");
  testing_support::writeFile(temp / "data/x.zip", "x");
  testing_support::writeFile(temp / "lost/x.zip", "x");
  std::filesystem::create_symlink("gone", temp / "LOST");
  std::filesystem::create_symlink("area", temp / "LINK");
  const struct {
    const char* name;
    bool named;
  } cases[] = {{"AREA", true}, {"Area", true}, {"link", true}, {"data", false},
               {"DATA", false}, {"lost", false}, {"LINK\\..\\DATA", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(NamesDirectoryIn(temp.path(), c.name), c.named) << c.name;
    EXPECT_EQ(NamesDirectory(temp.path() + "/" + c.name), c.named) << c.name;
  }
}

}  // namespace
