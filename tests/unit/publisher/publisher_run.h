#pragma once
// Running the publisher in-process on the test console, in a temporary directory.
#include <filesystem>
#include <string>

#include "common/console.h"
#include "common/screen_model.h"
#include "publisher/vostrane.h"
#include "tests/support/test_support.h"

namespace publisher_test {

using testing_support::InDirectory;

// Runs `procedure` (the whole run, or one step inside RunProgram) in `directory`.
template <typename Procedure>
void runIn(const testing_support::TempDir& directory, Procedure procedure) {
  InDirectory inside(directory.path());
  UseTestConsole("");
  procedure();
}

// The 80 characters of a row: `text` and blanks.
inline Text row(const Text& text) { return text + Text(80 - text.size(), ' '); }

}  // namespace publisher_test
