// The run of the list publisher, step by step.
#include "common/program_frame.h"
#include "common/program_info.h"
#include "publisher/day_numbers.h"
#include "publisher/settings_check.h"
#include "publisher/vostrane.h"

Text listDate;

namespace {

// A list name that names a file the run reads would destroy it (or read the list half
// written): the run ends on the settings screen before anything is written.
void refuseOverwrites() {
  std::vector<Overwrite> overwrites = listOverwrites(
      settings, newListWanted, lookUpFiles(namesToLookUp(settings, newListWanted)));
  if (overwrites.empty()) return;
  overwriteScreen(overwrites);
  endRun();
}

}  // namespace

Number todayDay = 0;

int runVostrane() {
  return RunProgram("VOSTRANE", [] {
    readSettings();
    refuseOverwrites();
    Today today = computeToday(DateText());
    listDate = today.listDate;
    todayDay = today.dayNumber;
    writeGreatList();
    writeNewList();
  });
}
