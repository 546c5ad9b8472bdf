// Descriptions that come with the files, over a small area: each row a source, a mode and the
// catalogue line of one file, the old texts of the operator always first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "catalog/file_id_diz.h"
#include "tests/support/hostile_area.h"
#include "tests/support/standard_error.h"
#include "tests/support/test_support.h"
#include "tests/support/zip_archive.h"

namespace {

using testing_support::crlf;
using testing_support::readFile;
using testing_support::writeFile;
using testing_support::zipArchive;

// One file of the area: its name on disk, the base name the catalogue gives it (chess.zip is
// listed as CHESS) and its contents, whose length becomes the size column.
struct AreaFile {
  const char* hostName;
  const char* listedBase;
  std::string bytes;
};

// Zero bytes after the archive bring the file to a round, known size. `bytes` must not be longer
// than `size`: the subtraction is unsigned and would wrap to a huge length.
std::string padded(const std::string& bytes, std::size_t size) {
  return bytes + std::string(size - bytes.size(), '\0');
}

// A FILE_ID.DIZ as a BBS dresses it up: a frame drawn in code page 437, ANSI and pipe colours.
const std::string kFramedDiz =
    "\xC9\xCD\xCD\xCD\xBB\r\n\xBA \x1B[1;33mSPACE \x1B[0m\xBA\r\n"
    "\xBA |15shoot them up \xBA\r\n\xC8\xCD\xCD\xCD\xBC\r\n";

// Built at the first call, which comes from kBareCatalogue while the globals are still being
// initialised. kFramedDiz therefore has to stay defined above kBareCatalogue, or SPACE.ZIP would
// be packed from a string not yet constructed.
const std::vector<AreaFile>& areaFiles() {
  // The sizes all differ, so a catalogue line can be tied to its file by size as well as by name.
  // DAMAGED.ZIP keeps 40 bytes of its archive: a ZIP local header takes 30 and the name
  // FILE_ID.DIZ 11, so the cut falls before the packed text.
  static const std::vector<AreaFile> files{
      {"chess.zip", "CHESS", std::string(100, 'x')},
      {"DAMAGED.ZIP", "DAMAGED",
       padded(zipArchive({{"FILE_ID.DIZ", "Damaged\r\n"}}).substr(0, 40), 200)},
      {"go.zip", "GO", std::string(300, 'x')},
      {"LOCKED.ZIP", "LOCKED", padded(zipArchive({{"FILE_ID.DIZ", "Locked\r\n", true}}), 400)},
      {"PLAIN.ZIP", "PLAIN", std::string(500, 'x')},
      {"SPACE.ZIP", "SPACE", padded(zipArchive({{"FILE_ID.DIZ", kFramedDiz}}), 700)},
      {"TETRIS.ZIP", "TETRIS",
       padded(zipArchive({{"TETRIS.EXE", "MZ"}, {"file_id.diz", "  TETRIS 2.0\r\n\r\nBlocks "
                                                                "that fall, for DOS and more\r\n"}}),
              600)},
  };
  return files;
}

// The catalogue line expected for a listed file, with the size taken from its bytes so that the
// table stays the one source. The entry is filled with dots to 20 columns, then come 12 for the
// name, 8 for the size, 2 blanks, 6 for the date and the colon: 49 before the text. CHESS with no
// text ends in "CHESS   .ZIP     100  950914:". A base that is not listed gives an empty string.
std::string record(const std::string& base, const std::string& info = "") {
  for (const AreaFile& file : areaFiles()) {
    if (file.listedBase != base) continue;
    char columns[64];
    std::snprintf(columns, sizeof columns, "%-8s.%-3s%8zu  950914:", base.c_str(), "ZIP",
                  file.bytes.size());
    return std::string("GAMES/") + std::string(14, '.') + columns + info;
  }
  return "";
}

// One run and the line it must produce. `what` also becomes the test's name, so it has to be
// unique and hold only letters, digits and underscores. `needsArchives` comes last so that rows
// which read no archive can leave it out.
struct DescriptionRow {
  const char* what;
  const char* mode;
  std::string keys;
  std::vector<std::string> oldCatalogue;  // none: the first run
  std::vector<std::string> archive;
  const char* file;  // the listed base name of the file whose line is checked
  std::string line;
  bool needsArchives = false;
};
// GoogleTest finds this by overload and shows the row's name in its messages instead of a dump of
// its bytes.
void PrintTo(const DescriptionRow& row, std::ostream* out) { *out << row.what; }

class Descriptions : public testing::TestWithParam<DescriptionRow> {
 protected:
  void SetUp() override {
    for (const AreaFile& file : areaFiles()) {
      const std::string path = dir / (std::string("AREA/GAMES/") + file.hostName);
      writeFile(path, file.bytes);
      // Set after the write, which would otherwise leave the current time; the date is the 950914
      // that record() prints.
      testing_support::setLocalTime(path, 1995, 9, 14);
    }
    // CHESS is described here and in files.bbs with different texts, so the result shows which
    // source wins.
    writeFile(dir / "AREA/GAMES/DESCRIPT.ION", "chess.zip Chess from DESCRIPT.ION\r\n");
    // GO has the longer form, with size, date, a bracketed counter and a continuation line; its
    // row expects the first line's text alone.
    writeFile(dir / "AREA/GAMES/files.bbs",
              "---- Games ----\r\nCHESS.ZIP Chess from FILES.BBS\r\n"
              "GO.ZIP 300 09-14-95 [2] Go from FILES.BBS\r\n   the game of stones\r\n");
    writeFile(dir / "ZORB.CNF", crlf({"reserved", dir.path() + "/AREA/", "GAMES/"}));
  }
  testing_support::TempDir dir;
};

TEST_P(Descriptions, GiveTheLine) {
  const DescriptionRow& row = GetParam();
  // Without archive support these rows could not get their texts; the rows on DESCRIPT.ION,
  // FILES.BBS and typed keys still run.
  if (row.needsArchives && !readsArchives()) {
    GTEST_SKIP() << "built without libarchive: no FILE_ID.DIZ is read";
  }
  // A catalogue ends with an empty line, hence the extra line end; the archive below has none.
  if (!row.oldCatalogue.empty()) writeFile(dir / "ZORB#.DAT", crlf(row.oldCatalogue) + "\r\n");
  if (!row.archive.empty()) writeFile(dir / "ZORB#.OLD", crlf(row.archive));
  std::vector<std::string> args;
  // The plain mode means no argument at all, not an empty one.
  if (*row.mode != '\0') args.push_back(row.mode);
  const testing_support::RunResult result =
      testing_support::runProgram(testing_support::program("kolvar"), args, dir.path(), row.keys);
  ASSERT_EQ(result.status, 0) << result.output;
  const std::string catalogue = readFile(dir / "ZORB#.DAT");
  // With no text the record ends at the colon, so it finds the line whatever description follows,
  // and a wrong text shows up in the comparison below rather than as a missing line.
  const std::string key = record(row.file);
  const std::size_t start = catalogue.find(key);
  ASSERT_NE(start, std::string::npos) << catalogue;
  // Compares up to the line end, so anything left over behind the expected text fails too.
  EXPECT_EQ(catalogue.substr(start, catalogue.find("\r\n", start) - start), row.line);
  // The log line of the record ends with its text too.
  EXPECT_NE(result.output.find(row.line + "\n"), std::string::npos) << result.output;
  // Nothing in the area changed.
  EXPECT_EQ(readFile(dir / "AREA/GAMES/DESCRIPT.ION"), "chess.zip Chess from DESCRIPT.ION\r\n");
}

// An old catalogue that knows neither CHESS nor GO: the run is not a first one, yet their keys are
// new to it.
const std::vector<std::string> kBareCatalogue{record("DAMAGED")};

// The cut TETRIS text follows from the 79-column line: 49 columns are taken, 30 remain, "TETRIS
// 2.0 Blocks that fall," has 28 characters and " for" would make 32. Under /N the keys go to the
// records in catalogue order: in NoDescriptionAskedInN the first Enter accepts the text offered
// for CHESS, so "asked one" lands on DAMAGED.
INSTANTIATE_TEST_SUITE_P(
    Rows, Descriptions,
    testing::Values(
        DescriptionRow{"DescriptIonBeatsFilesBbs", "", "", {}, {}, "CHESS",
                       record("CHESS", "Chess from DESCRIPT.ION")},
        DescriptionRow{"FilesBbsExtendedForm", "", "", {}, {}, "GO",
                       record("GO", "Go from FILES.BBS")},
        DescriptionRow{"FileIdDizJoinedAndCut", "", "", {}, {}, "TETRIS",
                       record("TETRIS", "TETRIS 2.0 Blocks that fall,"), true},
        DescriptionRow{"FileIdDizWithoutColoursAndFrame", "", "", {}, {}, "SPACE",
                       record("SPACE", "SPACE shoot them up"), true},
        DescriptionRow{"DamagedArchiveGivesNone", "", "", {}, {}, "DAMAGED", record("DAMAGED"),
                       true},
        DescriptionRow{"EncryptedArchiveGivesNone", "", "", {}, {}, "LOCKED", record("LOCKED"),
                       true},
        DescriptionRow{"NoDescriptionAskedInN", "/N", "\nasked one\nasked two\n", {}, {},
                       "DAMAGED", record("DAMAGED", "asked one")},
        DescriptionRow{"NEnterTakesIt", "/N", "\n", {}, {}, "CHESS",
                       record("CHESS", "Chess from DESCRIPT.ION")},
        DescriptionRow{"NTypedOverIt", "/N", "Typed chess\n", {}, {}, "CHESS",
                       record("CHESS", "Typed chess")},
        DescriptionRow{"NEscKeepsItAndStopsAsking", "/N", "\x1b" "more\n", {}, {}, "GO",
                       record("GO", "Go from FILES.BBS")},
        DescriptionRow{"EOffersIt", "/E", "Edited chess\n", {}, {}, "CHESS",
                       record("CHESS", "Edited chess")},
        DescriptionRow{"AnOldTextAlwaysBeatsIt", "", "", {record("CHESS", "Typed long ago")}, {},
                       "CHESS", record("CHESS", "Typed long ago")},
        DescriptionRow{"AClearedTextStaysCleared", "", "", {record("CHESS")}, {}, "CHESS",
                       record("CHESS")},
        DescriptionRow{"ANewKeyBesideAnOldCatalogue", "", "", kBareCatalogue, {}, "GO",
                       record("GO", "Go from FILES.BBS")},
        DescriptionRow{"TheArchiveBeatsIt", "", "", kBareCatalogue,
                       {record("CHESS", "Archived chess")}, "CHESS",
                       record("CHESS", "Archived chess")}),
    [](const testing::TestParamInfo<DescriptionRow>& info) { return info.param.what; });

// A run and the check over the hostile area: what a link out of the area leads to reaches
// neither the catalogue nor the check's output, the check names the links, and a directory the
// operator linked in from elsewhere keeps its descriptions.
TEST(HostileDescriptions, StayOutOfTheCatalogue) {
  testing_support::TempDir root;
  testing_support::plantHostileDescriptions(root.path());
  std::vector<std::string> lines{"reserved", "../files/"};
  for (const testing_support::HostileDescription& row : testing_support::hostileDescriptions()) {
    // Several rows may share a directory entry; it is listed once, in order of first appearance,
    // so the line numbers in the check's messages stay predictable.
    if (std::find(lines.begin(), lines.end(), row.entry) == lines.end()) lines.push_back(row.entry);
  }
  writeFile(root / "data/ZORB.CNF", crlf(lines));
  const std::string kolvar = testing_support::program("kolvar");

  const testing_support::RunResult run = testing_support::runProgram(kolvar, {}, root / "data");
  // A run that failed early would also lack the secret word, so success is required before its
  // absence counts.
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string catalogue = readFile(root / "data/ZORB#.DAT");
  EXPECT_EQ(catalogue.find(testing_support::kSecretWord), std::string::npos) << catalogue;
  EXPECT_EQ(run.output.find(testing_support::kSecretWord), std::string::npos) << run.output;
  // The counterpart of the checks above: the linked directory is still scanned and its description
  // still read, so refusing all links would fail here.
  EXPECT_NE(catalogue.find("LINKED/.............CHESS   .ZIP       5"), std::string::npos)
      << catalogue;
  EXPECT_NE(catalogue.find("Chess from the other disk\r\n"), std::string::npos) << catalogue;
  // Listed as before, with its name, size and date.
  EXPECT_NE(catalogue.find("GAMES/..............FILES   .BBS"), std::string::npos) << catalogue;

  // Standard error is captured apart from the output, so the last expectation can show that the
  // findings go to standard output alone.
  const testing_support::CapturedRun check =
      testing_support::runCapturingError(kolvar, {"--check"}, root / "data");
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.output.find(testing_support::kSecretWord), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("ZORB.CNF line 3: \"../files/GAMES/FILES.BBS\" is a link that leads "
                              "out of the file area, so no description is read from it: copy the "
                              "file into the area or remove the link\n"),
            std::string::npos)
      << check.output;
  EXPECT_EQ(check.error, "");
}

}  // namespace
