// The help screen, the closing screen that ends every mode, and the error screen that the
// scan and the merge arm as their handler.
#include "catalog/run_screens.h"

#include "catalog/catalog_record.h"
#include "catalog/run_mode.h"
#include "common/console.h"
#include "common/files.h"
#include "common/print.h"
#include "common/program_frame.h"

namespace {

[[noreturn]] void endOnErrorScreen() {
  WriteText("");
  WriteText(" File not found !!  ");
  Beep();
  // A file being replaced is incomplete here: its target stays as it was.
  AbandonReplacements();
  CloseFiles();
  SetColors(7, 0);
  EndProgram();
}

}  // namespace

void showHelpScreen() {
  SetColors(14, 1);
  ClearScreen();
  WriteText(RepeatChar(79, kDoubleLine));
  WriteText(" This program make information for YAPP files in KELBRIN");
  WriteText(" Cmd>ZORB prg*(enter)");
  WriteText(" Edit ZORB#.CNF file for your system");
  WriteText(" Put KOLVAR.EXE program at KELBRIN dir");
  WriteText(" Put BELKUN.EXE program at KELBRIN dir");
  WriteText(" Put ZORB.EXE program at Directory \\PG and set SERVER +ZORB");
  WriteText(" See the kolvar(1) manual page for ZORB.CNF and the run modes");
}

void showClosingScreen(RunMode mode, ScanFile scanFile) {
  CloseFiles();
  if (scanFile == ScanFile::remove) RunArmed([] {}, [] { DeleteFiles(kScanFile); });
  bool help = mode == RunMode::help;
  if (!help) MoveCursor(24, 1);
  WriteText(RepeatChar(79, kDoubleLine));
  WriteText(" KOLVAR Version 6.0 for KELBRIN  catalogue builder of the YAPP file area");
  WriteText(" KOLVAR /N /E /I /K  Type KOLVAR /I for Help info ");
  if (!help) WriteText(" ZORB#.DAT file OK! ");
  WriteText(RepeatChar(79, kDoubleLine));
  WriteText(RepeatChar(80, ' '), LineEnd::none);
  SetColors(7, 0);
  EndProgram();
}

void showErrorScreen() {
  ReportFailure();
  endOnErrorScreen();
}

void showErrorScreenFor(const std::string& cause) {
  ReportFailure(cause);
  endOnErrorScreen();
}
