// The start of a run: VOSTRANE.PAR read into the settings and shown on the screen.
#include <array>
#include <vector>

#include "common/console.h"
#include "common/program_frame.h"
#include "common/files.h"
#include "common/print.h"
#include "publisher/parameter_file.h"
#include "publisher/vostrane.h"

// State the whole run shares: readSettings fills all three, and the list writers read settings and
// newListWanted afterwards.
ListSettings settings;
bool newListWanted = false;
ParameterLines parameterFile;

namespace {

// The screen label of each parameter line; the lines without one are not shown.
constexpr std::array<const char*, kParameterCount> kLabels = {
    " Cmd> Name Great file.. = ",  // greatFileName
    " Cmd> Header TEXT ..... = ",  // greatHeaderFile
    " Cmd> End TEXT G-file.. = ",  // greatEndFile
    nullptr,                       // greatTitle
    nullptr,                       // headingLine
    " Cmd> Name New prg file = ",  // newFileName
    " Cmd> View nbr of days. = ",  // daysText
    nullptr,                       // newTitleBefore
    nullptr,                       // newTitleAfter
    nullptr,                       // spareLine
    " Cmd> Header TEXT-N...  = ",  // newHeaderFile
    " Cmd> End TEXT-N......  = ",  // newEndFile
    " Cmd> Put list in DIR.  = ",  // listDir
};

// `number` is the parameter's position, counted from 1, not its line in the file. Capitals are for
// the screen only; the settings keep the spelling of the file.
void showParameterLine(int number, const Text& value) {
  SetColors(14, 1);
  if (number == 1) {
    MoveCursor(5, 17);
    WriteText(" VOSTRANE update BBSINFO - file lists from the catalogue");
    WriteText("");
  }
  // The file may hold more parameters than there are labels, so the range is tested before the
  // table is read.
  if (number <= kParameterCount && kLabels[number - 1] != nullptr) {
    WriteText(Join(kLabels[number - 1], UpperCase(value)));
  }
  SetColors(7, 0);
}

void showParameterLines(const std::vector<ParameterLine>& lines) {
  int number = 0;
  for (const ParameterLine& line : lines) showParameterLine(++number, line.text);
}

}  // namespace

// The order here is the order of the parameter lines and must stay in step with kLabels. The
// result refers into `target`, so settingsFrom can assign through it; a number outside 1 to
// kParameterCount, 0 included, makes at() throw std::out_of_range.
Text& parameterValue(ListSettings& target, int number) {
  std::array<Text*, kParameterCount> values = {
      &target.greatFileName, &target.greatHeaderFile, &target.greatEndFile,
      &target.greatTitle,    &target.headingLine,     &target.newFileName,
      &target.daysText,      &target.newTitleBefore,  &target.newTitleAfter,
      &target.spareLine,     &target.newHeaderFile,   &target.newEndFile,
      &target.listDir,
  };
  return *values.at(number - 1);
}

// Zero or a negative count of days turns the new-files list off.
bool wantsNewList(const Text& daysText) { return ParseNumber(daysText) > 0; }

void readSettings() {
  settings = ListSettings{};
  parameterFile = ParameterLines{};
  newListWanted = false;
  ClearScreen();
  SetColors(15, 1);
  runOrEnd(paramErrorScreen, [] {
    parameterFile = parameterLines(readParameterFile());
    settings = settingsFrom(parameterFile.lines);
    showParameterLines(parameterFile.lines);
    PauseOrKey(1);
    CloseFiles();
    // Set last, so a failure in one of the steps above leaves it false.
    newListWanted = wantsNewList(settings.daysText);
  });
}
