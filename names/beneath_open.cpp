#include "names/beneath_open.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace dos_names {

namespace {

int openat2Beneath(int treeFd, const std::string& path, int flags) {
  open_how how{};
  how.flags = static_cast<unsigned long long>(flags) | O_CLOEXEC;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  // EAGAIN: a rename somewhere in the file system raced the lookup. Someone renaming in a loop
  // must not keep the request spinning, so the tries are few.
  constexpr int kTries = 16;
  long fd = -1;
  for (int tried = 0; tried < kTries; ++tried) {
    fd = syscall(SYS_openat2, treeFd, path.c_str(), &how, sizeof how);
    if (fd >= 0 || (errno != EINTR && errno != EAGAIN)) break;
  }
  return static_cast<int>(fd);
}

BeneathFile failure(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:  // a loop of links names nothing
    case ENAMETOOLONG:
      return {BeneathStatus::missing, error, -1};
    case EXDEV:
      return {BeneathStatus::outside, error, -1};
    case ENOSYS:
      return {BeneathStatus::unsupported, error, -1};
    default:
      return {BeneathStatus::failed, error, -1};
  }
}

bool isRegular(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

BeneathFile::BeneathFile(BeneathFile&& other) noexcept
    : status_(other.status_), error_(other.error_), fd_(std::exchange(other.fd_, -1)) {}

BeneathFile& BeneathFile::operator=(BeneathFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    status_ = other.status_;
    error_ = other.error_;
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

BeneathFile::~BeneathFile() {
  if (fd_ >= 0) close(fd_);
}

BeneathFile openBeneath(int treeFd, const std::string& path) {
  if (path.empty()) return {BeneathStatus::missing, ENOENT, -1};
  // Looked at first without opening: opening a FIFO or a device can wait or act.
  const int found = openat2Beneath(treeFd, path, O_PATH);
  if (found < 0) return failure(errno);
  const bool regular = isRegular(found);
  close(found);
  if (!regular) return {BeneathStatus::notRegular, 0, -1};
  // Opened again to read: the entry may have been swapped for something else meanwhile.
  const int fd = openat2Beneath(treeFd, path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return failure(errno);
  if (!isRegular(fd)) {
    close(fd);
    return {BeneathStatus::notRegular, 0, -1};
  }
  return {BeneathStatus::opened, 0, fd};
}

std::string beneathCause(BeneathStatus status, int error) {
  switch (status) {
    case BeneathStatus::opened:
      return "";
    case BeneathStatus::missing:
      return "no such file";
    case BeneathStatus::notRegular:
      return "not a regular file";
    case BeneathStatus::outside:
      return "leads outside the tree";
    case BeneathStatus::unsupported:
      return "the kernel has no openat2 (Linux 5.6 or later), so no file is opened";
    case BeneathStatus::failed:
      break;
  }
  return std::strerror(error);
}

}  // namespace dos_names
