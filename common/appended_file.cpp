#include "common/appended_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/descriptors.h"
#include "common/error_code.h"
#include "common/host_files.h"
#include "common/replacement_file.h"

namespace {

// The length of the file up to the end of its last whole line: what stays of a file whose
// last line was cut. Read backwards a block at a time; consecutive blocks share a byte, so a
// CR LF across their border is seen. Returns -1 when it cannot be read.
off_t completeLength(int fd, off_t size) {
  char buffer[4096];
  for (off_t end = size; end > 1;) {
    const off_t start = end > static_cast<off_t>(sizeof buffer) ? end - sizeof buffer : 0;
    const ssize_t got = pread(fd, buffer, static_cast<size_t>(end - start), start);
    if (got != end - start) return -1;
    const std::size_t whole = WholeLinesLength({buffer, static_cast<size_t>(got)});
    if (whole > 0) return start + static_cast<off_t>(whole);
    end = start + 1;
    if (start == 0) break;
  }
  return 0;
}

}  // namespace

std::size_t WholeLinesLength(std::string_view bytes) {
  const std::size_t lastEnd = bytes.rfind(kWholeLineEnd);
  return lastEnd == std::string_view::npos ? 0 : lastEnd + kWholeLineEnd.size();
}

AppendedFile::~AppendedFile() {
  if (fd_ >= 0) close(fd_);
}

std::string AppendedFile::failedWith(int error) const { return SystemCause(name_, error); }

std::string AppendedFile::open() {
  struct stat entry {};
  const bool existed = lstat(path_.c_str(), &entry) == 0;
  OwnFileOpening opening = OpenOwnFile(path_, name_, O_RDWR | O_APPEND | O_CREAT);
  if (opening.fd < 0) return opening.cause;
  fd_ = opening.fd;
  if (!existed) {
    if (fsync(fd_) != 0) return failedWith(errno);
    const int failure = SyncDirectoryOf(path_);
    return failure == 0 ? "" : failedWith(failure);
  }
  const off_t complete = completeLength(fd_, opening.info.st_size);
  if (complete < 0) return failedWith(EIO);
  if (complete < opening.info.st_size && ftruncate(fd_, complete) != 0) return failedWith(errno);
  return "";
}

std::string AppendedFile::append(std::string_view bytes) {
  if (!failure_.empty()) return failure_;
  if (fd_ < 0) failure_ = open();
  if (failure_.empty()) {
    if (const int failure = WriteAll(fd_, bytes); failure != 0) failure_ = failedWith(failure);
  }
  if (failure_.empty() && fsync(fd_) != 0) failure_ = failedWith(errno);
  return failure_;
}
