// The parameter-file reader over arbitrary bytes: whatever VOSTRANE.PAR holds, reading it ends
// normally or on its error screen, and no value holds a NUL or more bytes than the file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/console.h"
#include "common/program_frame.h"
#include "publisher/vostrane.h"

namespace {

// One scratch directory for the whole fuzzing run, the current directory from then on (so
// corpus directories must be given as absolute paths, as tests/fuzz/run.sh does).
void enterScratchDirectory() {
  static bool entered = false;
  if (entered) return;
  char pattern[] = "/tmp/fuzz-read-settings-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  std::filesystem::current_path(pattern);
  entered = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  enterScratchDirectory();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out("VOSTRANE.PAR", std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  UseTestConsole("");
  RunProgram("VOSTRANE", [] { readSettings(); });
  for (int number = 1; number <= kParameterCount; ++number) {
    const Text& value = parameterValue(settings, number);
    if (value.find('\0') != Text::npos || value.size() > bytes.size()) std::abort();
  }
  return 0;
}
