#pragma once
// The catalog builder: run modes and the state its steps share.
#include "common/text.h"

// Chosen by whole-text equality of the command tail with "/K", "/I", "/N", "/E".
enum class RunMode { clearAll, help, askNew, editExisting, plain };

// The command tail that selected the mode; the information editor empties it on Esc.
extern Text commandTail;

RunMode runModeOf(const Text& tail);

// The whole run: dispatch, the parts of the mode, closing screen. Returns the exit status.
int runKolvar(int argc, const char* const argv[]);

// The parts of a run, in catalog/*.cpp.
void runScan();          // directory scan: ZORB.CNF to ZORB#.TMP
void runMerge();         // catalogue merge: ZORB#.TMP and ZORB#.DAT to the new ZORB#.DAT
void runClearing();      // mode clearAll: confirm, then delete ZORB#.DAT
void showHelpScreen();
[[noreturn]] void showClosingScreen();  // banner, colours 7 on 0, end of program
[[noreturn]] void showErrorScreen();  // " File not found !!  ", beep, end of program
