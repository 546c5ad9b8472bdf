// Mode /K: after the operator confirms, the catalogue ZORB#.DAT is deleted, and with it all
// program information; the journal of typed texts ZORB#.JNL and the archive of texts ZORB#.OLD
// go first, so nothing comes back, not even when there is no catalogue to delete. No handler
// is armed: a catalogue that cannot be deleted ends the program with the fatal error report.
#include "catalog/clear_all.h"

#include "catalog/catalog_record.h"
#include "common/console.h"
#include "common/files.h"
#include "common/print.h"

namespace {

// Y or N in either case; the end of redirected input answers N, so nothing is deleted.
Text readAnswer() {
  for (;;) {
    Text answer = UpperCase(WaitForKey());
    if (answer == "Y" || answer == "N") return answer;
    if (KeyInputEnded()) {
      LogNote(" Input ended without an answer: N taken");
      return "N";
    }
  }
}

// Deletes the journal, the archive and the catalogue; says in the log what went.
void deleteCatalog() {
  Text deleted;
  for (const char* name : {kJournalFile, kArchiveFile}) {
    if (!FileExists(name)) continue;
    DeleteFiles(name);
    deleted += Text(", ") + name + " deleted";
  }
  DeleteFiles(kCatalogFile);
  LogNote(" Answer Y: ZORB#.DAT deleted" + deleted);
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
    deleteCatalog();
    Beep();
  } else {
    LogNote(" Answer N: ZORB#.DAT not deleted");
  }
  ClearScreen();
  MoveCursor(12, 1);
}
