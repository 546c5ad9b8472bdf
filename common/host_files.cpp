/*
 * Sorts host files by their stat data, opens them and turns the errno of a failed call into an
 * ErrorCode. Each operation has its own table because one errno can differ in meaning: ENOENT
 * gives fileNotFound for input but pathNotFound for a create.
 */
#include "common/host_files.h"

#include <fcntl.h>

#include <cerrno>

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
