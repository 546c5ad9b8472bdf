#include "common/host_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

bool IsReadOnly(const struct stat& info) {
  return S_ISREG(info.st_mode) && !(info.st_mode & S_IWUSR);
}

bool IsNullDevice(const struct stat& info) {
  static struct stat null {};
  // Asked once, at the first call; if that stat fails, no file counts as the null device for the
  // rest of the run.
  static const bool known = stat("/dev/null", &null) == 0;
  return known && S_ISCHR(info.st_mode) && info.st_rdev == null.st_rdev;
}

bool EndsSomeTime(const struct stat& info) {
  return S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode) || IsNullDevice(info);
}

int OpenPlainly(const std::string& path, int flags) {
  // Without a reader, a write-only open of a pipe fails here with ENXIO instead of waiting, and
  // CreateFailure maps that to deviceIoError.
  int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  // The status flags are those of the open without O_NONBLOCK (F_SETFL passes over the access
  // mode and the creation flags), so they need not be asked for first.
  if (fd >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

namespace {

// What an entry is that is no regular file; "" for a regular file.
std::string notRegularFile(const struct stat& info) {
  if (S_ISLNK(info.st_mode)) return "is a symbolic link";
  if (S_ISFIFO(info.st_mode)) return "is a FIFO";
  if (S_ISDIR(info.st_mode)) return "is a directory";
  if (S_ISSOCK(info.st_mode)) return "is a socket";
  if (!S_ISREG(info.st_mode)) return "is a device";
  return "";
}

// What an entry is that may not serve as an own working file; "" for a regular file with one link.
std::string notOwnFile(const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return notRegularFile(info);
  if (info.st_nlink != 1) return "has " + std::to_string(info.st_nlink) + " links";
  return "";
}

}  // namespace

OwnFileOpening OpenOwnFile(const std::string& path, const std::string& name, int flags,
                           mode_t mode) {
  OwnFileOpening opening;
  const int fd =
      open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (fd < 0) {
    opening.error = errno;
    // A link (ELOOP), a FIFO without a reader (ENXIO), a directory (EISDIR): said by what it is.
    opening.cause = OwnFileRefusal(path, name);
    if (opening.cause.empty()) {
      opening.cause = SystemCause(name, opening.error);
    } else {
      opening.error = 0;
    }
    return opening;
  }
  const std::string refusal = fstat(fd, &opening.info) == 0 ? notOwnFile(opening.info) : "";
  if (!refusal.empty()) {
    close(fd);
    opening.cause = name + " " + refusal;
    return opening;
  }
  opening.fd = fd;
  return opening;
}

std::string OwnFileRefusal(const std::string& path, const std::string& name) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return "";
  const std::string refusal = notOwnFile(info);
  return refusal.empty() ? "" : name + " " + refusal;
}

std::string DataFileRefusal(const std::string& path, const std::string& name) {
  struct stat entry {};
  if (lstat(path.c_str(), &entry) != 0) return "";
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    return errno == ENOENT ? name + " is a symbolic link that leads to no file" : "";
  }
  return NoRegularFileCause(info, name);
}

std::string NoRegularFileCause(const struct stat& info, const std::string& name) {
  const std::string refusal = notRegularFile(info);
  return refusal.empty() ? "" : name + " " + refusal;
}

ErrorCode OpenForInputFailure(int error) {
  switch (error) {
    case EACCES: case EPERM: case EISDIR: return ErrorCode::pathFileAccessError;
    case ETXTBSY: case EAGAIN: return ErrorCode::permissionDenied;
    case ENOTDIR: return ErrorCode::pathNotFound;
    default: return ErrorCode::fileNotFound;
  }
}

ErrorCode CreateFailure(int error) {
  switch (error) {
    case EACCES: case EPERM: case EROFS: case EISDIR: return ErrorCode::pathFileAccessError;
    case ETXTBSY: case EAGAIN: return ErrorCode::permissionDenied;
    case ENOENT: case ENOTDIR: return ErrorCode::pathNotFound;
    case ELOOP: return ErrorCode::pathFileAccessError;
    case ENXIO: case EIO: return ErrorCode::deviceIoError;
    default: return ErrorCode::tooManyFiles;
  }
}

ErrorCode WriteFailure(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG ? ErrorCode::diskFull
                                                               : ErrorCode::deviceIoError;
}
