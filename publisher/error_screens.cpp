// The error screens of a run and its normal end. A screen names no cause: each step arms the
// screen of its own kind of failure, and the cause goes to standard error at the end of the run.
#include "common/console.h"
#include "common/program_frame.h"
#include "common/files.h"
#include "common/print.h"
#include "publisher/settings_check.h"
#include "publisher/vostrane.h"

void paramErrorScreen() {
  ReportFailure();
  Beep();
  WriteText(" Can't find file 'VOSTRANE.PAR' ");
  WriteText("");
  Beep();
}

void missingFileScreen(const Text& fileName) {
  ReportFailure();
  ClearScreen();
  SetColors(14, 0);
  Beep();
  WriteText(Join(" Can't find file ", fileName));
  WriteText("");
  WriteText("");
  Beep();
}

void catalogErrorScreen() {
  ReportFailure();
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
  ReportFailure();
  Beep();
  WriteText(" Disk write ERROR !!");
}

void overwriteScreen(const std::vector<Overwrite>& overwrites) {
  Beep();
  for (const Overwrite& overwrite : overwrites) {
    WriteText(Join(Join(Join(Join(" Can't write list '", overwrite.listName), "' over '"),
                        overwrite.fileName),
                   "' "));
    ReportFailure(overwrite.listName + ": the " + listKind(overwrite.listParameter) +
                  " would overwrite " + overwrite.fileName + "; nothing written");
  }
  WriteText("");
  Beep();
}

void refusalScreen(const std::vector<Problem>& refused) {
  Beep();
  for (const Problem& problem : refused) {
    WriteText(" " + problemLine(problem) + "; nothing written ");
    ReportFailure(problemLine(problem));
  }
  WriteText("");
  Beep();
}

void endRun() {
  CloseFiles();
  // 15 on 0 is overwritten at once, unseen; both stay as the end this program has always had.
  SetColors(15, 0);
  SetColors(7, 0);
  EndProgram();
}

void runOrEnd(const std::function<void()>& screen, const std::function<void()>& step) {
  RunArmed(
      [&screen] {
        screen();
        endRun();
      },
      step);
}
