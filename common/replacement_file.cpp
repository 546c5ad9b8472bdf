#include "common/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/signals.h"

namespace {

std::string directoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the rename itself durable; file systems that cannot sync a directory are no failure.
int syncDirectory(const std::string& directory) {
  int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  int failure = fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
  close(fd);
  return failure;
}

}  // namespace

int CreateReplacement(const std::string& targetPath, ReplacementFile& file) {
  mode_t mode = 0666;
  struct stat target {};
  bool targetExists = stat(targetPath.c_str(), &target) == 0;
  // Renaming over a device or a pipe would remove it.
  if (targetExists && !S_ISREG(target.st_mode)) return EINVAL;
  if (targetExists) mode = target.st_mode & 07777;
  // The process id and a counter make the name unique; O_EXCL steps over a temporary file
  // left behind by a run that was killed.
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = targetPath + ".tmp-" + std::to_string(getpid()) + "-" +
                            std::to_string(++counter);
    int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return errno;
    if (targetExists) {
      fchmod(fd, mode);
    } else {
      mode_t mask = umask(0);
      umask(mask);
      fchmod(fd, mode & ~mask);
    }
    RemoveOnSignal(candidate);
    file.fd = fd;
    file.temporaryPath = candidate;
    file.targetPath = targetPath;
    return 0;
  }
  return EEXIST;
}

int CommitReplacement(ReplacementFile& file) {
  int failure = fsync(file.fd) == 0 ? 0 : errno;
  if (close(file.fd) != 0 && failure == 0) failure = errno;
  file.fd = -1;
  if (failure == 0 && rename(file.temporaryPath.c_str(), file.targetPath.c_str()) != 0) {
    failure = errno;
  }
  if (failure != 0) {
    unlink(file.temporaryPath.c_str());
    KeepOnSignal(file.temporaryPath);
    return failure;
  }
  KeepOnSignal(file.temporaryPath);
  return syncDirectory(directoryOf(file.targetPath));
}

void AbandonReplacement(ReplacementFile& file) {
  if (file.fd >= 0) close(file.fd);
  file.fd = -1;
  unlink(file.temporaryPath.c_str());
  KeepOnSignal(file.temporaryPath);
}
