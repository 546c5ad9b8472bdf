// The run of the list publisher, step by step.
#include "common/program_frame.h"
#include "common/program_info.h"
#include "publisher/day_numbers.h"
#include "publisher/settings_check.h"
#include "publisher/vostrane.h"

Text listDate;

namespace {

// A list name that names a file the run reads would destroy it (or read the list half
// written), one at which something else than a list stands would destroy that, and a last line
// that would be a parameter line would put the lists elsewhere: the run ends on the settings
// screen before anything is written.
void refuseSettings() {
  const DiskFacts disk = lookUpFiles(namesToLookUp(settings, newListWanted));
  const std::vector<Overwrite> overwrites = listOverwrites(settings, newListWanted, disk);
  const std::vector<Problem> refused = refusedSettings(parameterFile, newListWanted, disk);
  if (overwrites.empty() && refused.empty()) return;
  if (!overwrites.empty()) overwriteScreen(overwrites);
  if (!refused.empty()) refusalScreen(refused);
  endRun();
}

}  // namespace

Number todayDay = 0;

int runVostrane() {
  return RunProgram("VOSTRANE", [] {
    readSettings();
    refuseSettings();
    Today today = computeToday(DateText());
    listDate = today.listDate;
    todayDay = today.dayNumber;
    writeGreatList();
    writeNewList();
  });
}
