#include "lister/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "names/control_escape.h"

namespace belkun {

namespace {

std::optional<int> outputError;

}  // namespace

std::optional<int> writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // A write that takes nothing leaves the rest unwritten, as on a full disk.
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return std::nullopt;
}

void writeStandardOutput(std::string_view bytes) {
  if (!outputError) outputError = writeAll(STDOUT_FILENO, bytes);
}

std::optional<int> standardOutputError() { return outputError; }

void writeStandardError(std::string_view bytes) {
  const bool lineEnd = bytes.ends_with('\n');
  if (lineEnd) bytes.remove_suffix(1);
  writeAll(STDERR_FILENO, dos_names::escapeControlBytes(bytes) + (lineEnd ? "\n" : ""));
}

void openClosedStandardDescriptors() {
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // The lower descriptors are open by now, so open takes this number.
    open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  }
}

}  // namespace belkun
