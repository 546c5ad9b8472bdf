/*
 * Opens the file at the first append, cuts off a broken last line, then writes and syncs each
 * append before returning. The first failure is kept and returned by every later append, so
 * nothing is written after a partial line.
 */
#include "common/appended_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/descriptors.h"
#include "common/replacement_file.h"

namespace {

// The length of the file up to its last LF: what stays of a file whose last line was cut.
// Returns -1 when it cannot be read.
off_t completeLength(int fd, off_t size) {
  char buffer[4096];
  for (off_t end = size; end > 0;) {
    const off_t start = end > static_cast<off_t>(sizeof buffer) ? end - sizeof buffer : 0;
    const ssize_t got = pread(fd, buffer, static_cast<size_t>(end - start), start);
    if (got != end - start) return -1;
    for (ssize_t i = got; i > 0; --i) {
      // With 10000 bytes the first block starts at 5904; an LF at buffer[95] gives i = 96 and a
      // length of 6000, the LF included.
      if (buffer[i - 1] == '\n') return start + i;
    }
    end = start;
  }
  return 0;
}

}  // namespace

AppendedFile::~AppendedFile() {
  if (fd_ >= 0) close(fd_);
}

int AppendedFile::open() {
  struct stat info {};
  // This must come before the open, since O_CREAT would hide that the file was missing.
  const bool existed = stat(path_.c_str(), &info) == 0;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) return errno;
  if (!existed) {
    if (fsync(fd_) != 0) return errno;
    return SyncDirectoryOf(path_);
  }
  if (fstat(fd_, &info) != 0) return errno;
  // fd_ can only write, so reading back the end needs a second descriptor.
  int readable = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (readable < 0) return errno;
  const off_t complete = completeLength(readable, info.st_size);
  close(readable);
  if (complete < 0) return EIO;
  if (complete < info.st_size && ftruncate(fd_, complete) != 0) return errno;
  return 0;
}

int AppendedFile::append(std::string_view bytes) {
  if (failure_ != 0) return failure_;
  if (fd_ < 0) failure_ = open();
  if (failure_ == 0) failure_ = WriteAll(fd_, bytes);
  if (failure_ == 0 && fsync(fd_) != 0) failure_ = errno;
  return failure_;
}
