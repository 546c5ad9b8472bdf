#pragma once
// The help screen, the closing screen that ends every mode, and the error screen that ends a
// failed run.
#include <string>

#include "catalog/run_mode.h"

void showHelpScreen();

// Whether the closing screen deletes the scan file ZORB#.TMP: not while another run may be
// using it.
enum class ScanFile { remove, keep };
// Banner (after the help screen without the line that the catalogue is made), colours 7 on 0,
// end of program.
[[noreturn]] void showClosingScreen(RunMode mode, ScanFile scanFile = ScanFile::remove);

// " File not found !!  ", beep, end of program (exit status 1). The cause line is that of the
// failure the trap caught, or `cause`.
[[noreturn]] void showErrorScreen();
[[noreturn]] void showErrorScreenFor(const std::string& cause);
