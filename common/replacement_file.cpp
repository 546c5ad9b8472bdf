#include "common/replacement_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

#include "common/file_names.h"
#include "common/signals.h"

namespace {

std::string directoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

constexpr int kMaxLinkHops = 40;

// The file that `path` names once every symbolic link is followed: a link is kept, and the file
// it leads to is replaced. Returns 0 or ELOOP.
int followLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    char buffer[PATH_MAX];
    ssize_t n = readlink(target.c_str(), buffer, sizeof buffer);
    if (n < 0) return errno;
    if (static_cast<size_t>(n) == sizeof buffer) return ENAMETOOLONG;
    std::string link(buffer, static_cast<size_t>(n));
    target = link.starts_with('/') ? link : directoryOf(target) + "/" + link;
  }
  return ELOOP;
}

std::string temporaryPrefix(const std::string& targetPath) { return targetPath + ".tmp-"; }

// "PID-N" of a temporary file's name: the process that made it, or 0 when the rest is not
// of that form.
long makerOf(const std::string& rest) {
  size_t dash = rest.find('-');
  auto digits = [](const std::string& part) {
    return !part.empty() && part.size() < 12 &&
           part.find_first_not_of("0123456789") == std::string::npos;
  };
  if (dash == std::string::npos || !digits(rest.substr(0, dash)) ||
      !digits(rest.substr(dash + 1))) {
    return 0;
  }
  return std::stol(rest.substr(0, dash));
}

// A process that still runs may be writing its temporary file: only the file of a process that
// is gone is a leftover. A process of another user that runs (EPERM) counts as running.
bool processGone(long pid) { return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

// File systems that cannot sync a directory are no failure.
int SyncDirectoryOf(const std::string& path) {
  int fd = open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  int failure = fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
  close(fd);
  return failure;
}

void RemoveLeftovers(const std::string& namedPath) {
  std::string targetPath;
  if (followLinks(namedPath, targetPath) != 0) return;
  std::string directory = directoryOf(targetPath);
  std::string prefix = temporaryPrefix(targetPath.substr(targetPath.rfind('/') + 1));
  for (const std::string& entry : ListDirectory(directory)) {
    if (entry.size() <= prefix.size() || !MatchesPattern(entry.substr(0, prefix.size()), prefix)) {
      continue;
    }
    long maker = makerOf(entry.substr(prefix.size()));
    if (maker == 0 || !processGone(maker)) continue;
    std::string path = directory + "/" + entry;
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid()) {
      unlink(path.c_str());
    }
  }
}

int CreateReplacement(const std::string& namedPath, ReplacementFile& file) {
  std::string targetPath;
  if (int failure = followLinks(namedPath, targetPath); failure != 0) return failure;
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
    std::string candidate = temporaryPrefix(targetPath) + std::to_string(getpid()) + "-" +
                            std::to_string(++counter);
    // Known to the signal handler before it exists, so no signal can leave it behind.
    RemoveOnSignal(candidate);
    int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      int failure = errno;
      KeepOnSignal(candidate);
      if (failure == EEXIST) continue;
      return failure;
    }
    if (targetExists) {
      fchmod(fd, mode);
    } else {
      mode_t mask = umask(0);
      umask(mask);
      fchmod(fd, mode & ~mask);
    }
    file = ReplacementFile();
    file.fd_ = fd;
    file.temporaryPath_ = candidate;
    file.targetPath_ = targetPath;
    return 0;
  }
  return EEXIST;
}

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept {
  if (this == &other) return *this;
  remove();
  fd_ = std::exchange(other.fd_, -1);
  temporaryPath_ = std::exchange(other.temporaryPath_, {});
  targetPath_ = std::exchange(other.targetPath_, {});
  return *this;
}

int ReplacementFile::commit() {
  int failure = fsync(fd_) == 0 ? 0 : errno;
  if (close(fd_) != 0 && failure == 0) failure = errno;
  fd_ = -1;
  if (failure == 0 && rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0) failure = errno;
  if (failure != 0) {
    remove();
    return failure;
  }
  KeepOnSignal(std::exchange(temporaryPath_, {}));
  // The rename itself made durable.
  return SyncDirectoryOf(targetPath_);
}

void ReplacementFile::remove() {
  if (temporaryPath_.empty()) return;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  unlink(temporaryPath_.c_str());
  KeepOnSignal(std::exchange(temporaryPath_, {}));
}
