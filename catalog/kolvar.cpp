// The frame of a kolvar run: the command tail chooses the mode, the parts of the mode run in
// order, and the closing screen ends the run. A run that may write holds the run lock.
#include "catalog/kolvar.h"

#include "catalog/catalog_merge.h"
#include "catalog/clear_all.h"
#include "catalog/directory_list.h"
#include "catalog/directory_scan.h"
#include "catalog/leftover_files.h"
#include "catalog/operator_requests.h"
#include "catalog/own_text_files.h"
#include "catalog/run_lock.h"
#include "catalog/run_mode.h"
#include "catalog/run_screens.h"
#include "common/console.h"
#include "common/error_code.h"
#include "common/print.h"
#include "common/program_frame.h"
#include "common/program_info.h"

namespace {

// Another run at work in this directory refuses this one before it touches anything, and so
// does a catalogue or an archive that is no file (a device would swallow every text); the files
// that a killed run left go once the lock is held.
void holdRunLock() {
  RunLock lock = takeRunLock();
  if (lock.state == LockState::busy) {
    WriteText(" Another KOLVAR run is at work in this directory: nothing done");
    showErrorScreenFor("another kolvar run is at work in this directory (ZORB#.LCK is locked)");
  }
  if (lock.state == LockState::failed) showErrorScreenFor(lock.cause);
  if (const std::string refusal = ownTextFileRefusal(); !refusal.empty()) {
    WriteText(" " + refusal + ": nothing done");
    showErrorScreenFor(refusal);
  }
  removeLeftoverTemporaries();
}

// The help changes nothing but the leftover scan file, which stays while another run is at work.
ScanFile helpScanFile() {
  return takeRunLock().state == LockState::held ? ScanFile::remove : ScanFile::keep;
}

}  // namespace

int runKolvar(int argc, const char* const argv[]) {
  if (CommandWord word = CommandWordOf(argc, argv); word != CommandWord::none) {
    return answerCommandWord(word);
  }
  int status = RunProgram("KOLVAR", [argc, argv] {
    ClearScreen();
    const RunMode mode = runModeOf(GetCommandTail(argc, argv));
    if (mode == RunMode::help) {
      showHelpScreen();
      showClosingScreen(mode, helpScanFile());
    }
    if (mode != RunMode::clearAll) RunArmed(showErrorScreen, findDirectoryListFile);
    holdRunLock();
    if (mode == RunMode::clearAll) {
      runClearing();
    } else {
      runScan();
      runMerge(mode, scannedDirectoryList());
    }
    showClosingScreen(mode);
  });
  releaseRunLock();
  return status;
}
