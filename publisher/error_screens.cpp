// The error screens of a run and its normal end. A screen names no cause: each step arms the
// screen of its own kind of failure.
#include "common/console.h"
#include "common/program_frame.h"
#include "common/files.h"
#include "common/print.h"
#include "publisher/vostrane.h"

void paramErrorScreen() {
  Beep();
  WriteText(" Can't find file 'VOSTRANE.PAR' ");
  WriteText("");
  Beep();
}

void missingFileScreen(const Text& fileName) {
  ClearScreen();
  SetColors(14, 0);
  Beep();
  WriteText(Join(" Can't find file ", fileName));
  WriteText("");
  WriteText("");
  Beep();
}

void catalogueErrorScreen() {
  ClearScreen();
  SetColors(14, 0);
  Beep();
  WriteText(" Can't find file 'ZORB#.DAT' ");
  WriteText("");
  WriteText(" Run KOLVAR  program first!");
  WriteText("");
  Beep();
}

void writeErrorScreen() {
  Beep();
  WriteText(" Disk write ERROR !!");
}

void endRun() {
  CloseFiles();
  SetColors(15, 0);
  SetColors(7, 0);
  EndProgram();
}
