// The run of the list publisher, step by step.
#include "common/program_frame.h"
#include "common/program_info.h"
#include "publisher/day_numbers.h"
#include "publisher/vostrane.h"

Text listDate;
Number todayDay = 0;

int runVostrane() {
  return RunProgram("VOSTRANE", [] {
    readSettings();
    Today today = computeToday(DateText());
    listDate = today.listDate;
    todayDay = today.dayNumber;
    writeGreatList();
    writeNewList();
  });
}
