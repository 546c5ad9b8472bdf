#include "lister/standard_output.h"

#include <unistd.h>

#include <cerrno>

namespace belkun {

namespace {
bool outputFailed = false;
}

void writeStandardOutput(std::string_view bytes) {
  while (!outputFailed && !bytes.empty()) {
    ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      outputFailed = true;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace belkun
