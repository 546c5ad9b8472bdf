#pragma once
// The help screen, the closing screen that ends every mode, and the error screen that ends a
// failed run.
#include <string>

void showHelpScreen();

// Whether the closing screen deletes the scan file ZORB#.TMP: not while another run may be
// using it.
enum class ScanFile { remove, keep };
// Banner, colours 7 on 0, end of program.
[[noreturn]] void showClosingScreen(ScanFile scanFile = ScanFile::remove);

// " File not found !!  ", beep, end of program (exit status 1). The cause line is that of the
// failure the trap caught, or `cause`.
[[noreturn]] void showErrorScreen();
[[noreturn]] void showErrorScreenFor(const std::string& cause);
