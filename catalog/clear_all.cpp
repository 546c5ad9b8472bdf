// Mode /K: after the operator confirms, the catalogue ZORB#.DAT is deleted, and with it all
// program information. No handler is armed: a catalogue that cannot be deleted ends the
// program with the fatal error report.
#include "catalog/catalog_record.h"
#include "catalog/kolvar.h"
#include "common/console.h"
#include "common/files.h"
#include "common/print.h"

namespace {

// Y or N in either case; the end of redirected input answers N, so nothing is deleted.
Text readAnswer() {
  for (;;) {
    Text answer = UpperCase(WaitForKey());
    if (answer == "Y" || answer == "N") return answer;
    if (KeyInputEnded()) return "N";
  }
}

}  // namespace

void runClearing() {
  SetColors(15, 1);
  ClearScreen();
  MoveCursor(12, 10);
  WriteText(" Do you like to ", LineEnd::none);
  SetColors(31, 5);
  WriteText(" DELETE ", LineEnd::none);
  SetColors(15, 1);
  WriteText(" all Programinformation in ZORB#.DAT ?");
  MoveCursor(14, 24);
  WriteText(" Cmd> (Y)es or (N)o ?");
  if (readAnswer() == "Y") {
    DeleteFiles(kCatalogName);
    Beep();
  }
  ClearScreen();
  MoveCursor(12, 1);
}
