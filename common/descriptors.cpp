/*
 * Writes a buffer out in full despite short writes, and fills closed standard descriptors with
 * /dev/null.
 */
#include "common/descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    // After 3 of 10 bytes, the next pass offers the remaining 7.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

void OpenClosedStandardDescriptors() {
  // Going upwards fills the lower gaps first, so open() normally lands on fd itself.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    // open() hands out the lowest free number, which is this one.
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}
