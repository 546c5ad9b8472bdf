// VOSTRANE.PAR read into the settings and shown, in-process on the test console.
#include <gtest/gtest.h>

#include <vector>

#include "common/program_frame.h"
#include "tests/unit/publisher/publisher_run.h"

namespace {

using publisher_test::row;
using publisher_test::runIn;
using testing_support::crlf;
using testing_support::TempDir;
using testing_support::writeFile;

using Lines = std::vector<std::string>;

// The thirteen values in parameter order, so parameter n stands at index n - 1. Some are in small
// letters, which lets the tests tell the stored text from the text shown in capitals.
const Lines kValues = {"allfiles.txt", "GHEAD.TXT", "0", " Title", "HEADING", "new.txt", "7",
                       "before", "after", "spare", "NHEAD.TXT", "NEND.TXT", "lists\\"};

// Runs readSettings as a step of RunProgram, not the whole publisher. The directory is gone when
// this returns; the tests then look at the settings, the new-list switch and the screen, which
// outlive it.
void readSettingsFrom(const std::string& bytes) {
  TempDir dir;
  writeFile(dir / "VOSTRANE.PAR", bytes);
  runIn(dir, [] { RunProgram("VOSTRANE", [] { readSettings(); }); });
}

// Collects the values by parameter number, 1 to kParameterCount, so that a whole settings object
// can be compared with a list in file order.
Lines settingsRead() {
  Lines values;
  for (int number = 1; number <= kParameterCount; ++number) {
    values.push_back(parameterValue(settings, number));
  }
  return values;
}

TEST(ListSettings, ParameterLinesFillTheSettingsInOrder) {
  // The last line of the file is not used as a value, whatever it holds. Thirteen value lines
  // alone therefore fill only twelve settings and leave the list directory empty, which is what
  // noListDir expects; one more line, even an empty one, completes the set.
  Lines withComments = {"# header", kValues[0], kValues[1], "#", kValues[2]};
  withComments.insert(withComments.end(), kValues.begin() + 3, kValues.end());
  Lines fourteen = kValues;
  fourteen.push_back("EXTRA");
  // Fourteen entries after the insertion: the empty text becomes parameter 4, each later value
  // moves up by one, and the list directory falls off the end.
  Lines shifted = kValues;
  shifted.insert(shifted.begin() + 3, "");
  Lines blankHash = kValues;
  blankHash[3] = " # not a comment";
  Lines noListDir = kValues;
  noListDir[12] = "";

  struct {
    const char* name;
    std::string bytes;
    Lines expected;
  } cases[] = {
      {"comments anywhere, one line after the last value", crlf(withComments) + crlf({"# end"}),
       kValues},
      {"the thirteenth value as the last line is never used", crlf(kValues), noListDir},
      {"a Ctrl-Z after it is no extra line", crlf(kValues) + "\x1a", noListDir},
      {"an empty last line counts as one", crlf(kValues) + crlf({""}), kValues},
      {"the last line without line end", crlf(kValues) + "#", kValues},
      {"values after the thirteenth are ignored", crlf(fourteen) + crlf({"MORE"}), kValues},
      {"an empty line is a value and shifts the rest",
       crlf(shifted) + crlf({"#"}),
       Lines(shifted.begin(), shifted.begin() + 13)},
      {"'#' counts in the first column only", crlf(blankHash) + crlf({"#"}), blankHash},
      {"a single line gives thirteen empty values", crlf({"allfiles.txt"}), Lines(13, "")},
  };
  // All cases fill the same settings object, one after the other. The single-line case comes after
  // a complete one and expects thirteen empty values, so a read must also clear what the read
  // before it left behind.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    readSettingsFrom(c.bytes);
    EXPECT_EQ(settingsRead(), c.expected);
  }
}

TEST(ListSettings, DaysTextSwitchesTheNewList) {
  // What counts is the number at the start of the text, and it must be above zero. "7 days" gives
  // 7, while "word", "." and the empty text give nothing above zero and switch the list off.
  struct {
    Text days;
    bool wanted;
  } cases[] = {{"7", true},     {"7 days", true}, {" 7", true}, {"2.5", true}, {"0", false},
               {"-3", false},   {"word", false},  {"", false},  {".", false}};
  for (const auto& c : cases) EXPECT_EQ(wantsNewList(c.days), c.wanted) << c.days;

  // Reads "0" first and "7" second, so the switch is seen to go off and to come on again within
  // one process.
  Lines values = kValues;
  values[6] = "0";
  readSettingsFrom(crlf(values) + crlf({"#"}));
  EXPECT_FALSE(newListWanted);
  readSettingsFrom(crlf(kValues) + crlf({"#"}));
  EXPECT_TRUE(newListWanted);
}

TEST(ListSettings, ShowsTitleAndTheEightLabelledValuesInCapitals) {
  readSettingsFrom(crlf(kValues) + crlf({"#"}));
  const ScreenModel& screen = Screen();
  // The title is 25 characters wide and starts in column 17; rowText counts its characters from 0,
  // hence the 16.
  EXPECT_EQ(screen.rowText(5).substr(16, 25), " VOSTRANE update BBSINFO ") << screen.dump();
  EXPECT_EQ(screen.rowText(6), row(""));
  // Parameters 1, 2, 3, 6, 7, 11, 12 and 13 are shown. The titles, the column heading and the
  // spare value are not, so a new line here would also move the blank row expected at 15.
  const Lines shown = {
      " Cmd> Name Great file.. = ALLFILES.TXT", " Cmd> Header TEXT ..... = GHEAD.TXT",
      " Cmd> End TEXT G-file.. = 0",            " Cmd> Name New prg file = NEW.TXT",
      " Cmd> View nbr of days. = 7",            " Cmd> Header TEXT-N...  = NHEAD.TXT",
      " Cmd> End TEXT-N......  = NEND.TXT",     " Cmd> Put list in DIR.  = LISTS\\",
  };
  for (size_t index = 0; index < shown.size(); ++index) {
    EXPECT_EQ(screen.rowText(7 + index), row(shown[index])) << screen.dump();
  }
  EXPECT_EQ(screen.rowText(15), row(""));
  EXPECT_EQ(screen.foreground(7, 2), 14);
  EXPECT_EQ(screen.background(7, 2), 1);
  EXPECT_EQ(screen.background(1, 1), 0);  // cleared before the colours change
  // Capitals are for the screen alone: the stored name keeps its small letters.
  EXPECT_EQ(settings.greatFileName, "allfiles.txt");
}

TEST(ListSettings, BadParameterFileShowsItsScreenAndEnds) {
  struct {
    const char* name;
    const char* bytes;  // nullptr: no file at all
  } cases[] = {{"missing", nullptr}, {"empty", ""}, {"only a Ctrl-Z", "\x1a"}};
  // A file without any line, also one that starts with Ctrl-Z, gets the same screen as a missing
  // file.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.bytes != nullptr) writeFile(dir / "VOSTRANE.PAR", c.bytes);
    runIn(dir, [] { runVostrane(); });
    const ScreenModel& screen = Screen();
    EXPECT_EQ(screen.rowText(1), row(" Can't find file 'VOSTRANE.PAR' ")) << screen.dump();
    EXPECT_EQ(screen.foreground(1, 2), 15);
    EXPECT_EQ(screen.background(1, 2), 1);
    EXPECT_EQ(screen.rowText(2), row(""));
    EXPECT_EQ(screen.cursorRow(), 3);
    EXPECT_EQ(screen.currentForeground(), 7);
    EXPECT_EQ(screen.currentBackground(), 0);
    // Counts the directory entries after the run. Only the parameter file may be there, if the
    // case wrote one, so the run must end before it creates any file.
    long files = std::distance(std::filesystem::directory_iterator(dir.path()),
                               std::filesystem::directory_iterator());
    EXPECT_EQ(files, c.bytes == nullptr ? 0 : 1);
  }
}

}  // namespace
