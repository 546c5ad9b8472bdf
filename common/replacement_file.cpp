#include "common/replacement_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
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

std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

constexpr int kMaxLinkHops = 40;

// The file that `path` names once every symbolic link is followed: a link is kept, and the file
// it leads to is replaced. Each link is read once; a name that is no link (or is not there)
// ends the way. Returns 0, ELOOP or ENAMETOOLONG.
int followLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    char buffer[PATH_MAX];
    ssize_t n = readlink(target.c_str(), buffer, sizeof buffer);
    if (n < 0) return 0;
    if (static_cast<size_t>(n) == sizeof buffer) return ENAMETOOLONG;
    std::string link(buffer, static_cast<size_t>(n));
    target = link.starts_with('/') ? link : directoryOf(target) + "/" + link;
  }
  return ELOOP;
}

// The directory of the file `path` leads to, held open, and that file's name in it.
struct TargetPlace {
  int directoryFd = -1;
  std::string directory;
  std::string name;
};

int openTargetPlace(const std::string& namedPath, TargetPlace& place) {
  std::string targetPath;
  if (int failure = followLinks(namedPath, targetPath); failure != 0) return failure;
  place.directory = directoryOf(targetPath);
  place.name = nameOf(targetPath);
  place.directoryFd = open(place.directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  return place.directoryFd < 0 ? errno : 0;
}

std::string temporaryPrefix(const std::string& targetName) { return targetName + ".tmp-"; }

// A file that a checked commit traded out and could not put back is not ours: it is moved from
// the temporary name, which the next run's removal of leftovers would take, to
// "<target>.kept-<temporary's PID-N>", which nothing removes.
void keepAside(int directoryFd, const std::string& targetName, const std::string& temporaryName) {
  const std::string kept =
      targetName + ".kept-" + temporaryName.substr(temporaryPrefix(targetName).size());
  renameat2(directoryFd, temporaryName.c_str(), directoryFd, kept.c_str(), RENAME_NOREPLACE);
}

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

// What `mayReplace` says of the file `name` in the directory. The entry is looked at without
// following a link, and opened only when it is a regular file, also without following one;
// a file that is not the one looked at (swapped between the two) is refused. Returns 0,
// kNotReplaceable, or the errno (ENOENT: nothing there).
int askAbout(int directoryFd, const std::string& name, const MayReplace& mayReplace,
             struct stat& entry) {
  if (fstatat(directoryFd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (!S_ISREG(entry.st_mode)) return kNotReplaceable;
  int fd = openat(directoryFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ELOOP || errno == ENOENT ? kNotReplaceable : errno;
  struct stat opened {};
  bool may = fstat(fd, &opened) == 0 && opened.st_dev == entry.st_dev &&
             opened.st_ino == entry.st_ino && mayReplace(fd, opened);
  close(fd);
  return may ? 0 : kNotReplaceable;
}

// The target as the temporary file finds it: 0 when it is missing or may go (`exists` and
// `entry` then say what is there), else why not. Without `mayReplace` any regular file may.
int lookAtTarget(const TargetPlace& place, const MayReplace& mayReplace, bool& exists,
                 struct stat& entry) {
  int found = mayReplace
                  ? askAbout(place.directoryFd, place.name, mayReplace, entry)
                  : (fstatat(place.directoryFd, place.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) ==
                             0
                         ? 0
                         : errno);
  exists = found != ENOENT;
  if (found == ENOENT) return 0;
  if (found != 0) return found;
  // The links were read to their end: a link at this name now came after.
  if (S_ISLNK(entry.st_mode)) return ELOOP;
  // Renaming over a device or a pipe would remove it.
  return S_ISREG(entry.st_mode) ? 0 : EINVAL;
}

// A file system that cannot trade two names, or rename only to a free one, says EINVAL, as if
// the names were wrong; a plain rename would leave the gap open, so that is a failure.
int notSupportedWhenInvalid(int error) { return error == EINVAL ? EOPNOTSUPP : error; }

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
  TargetPlace place;
  if (openTargetPlace(namedPath, place) != 0) return;
  std::string prefix = temporaryPrefix(place.name);
  for (const std::string& entry : ListDirectory(place.directory)) {
    if (entry.size() <= prefix.size() || !MatchesPattern(entry.substr(0, prefix.size()), prefix)) {
      continue;
    }
    long maker = makerOf(entry.substr(prefix.size()));
    if (maker == 0 || !processGone(maker)) continue;
    struct stat info {};
    if (fstatat(place.directoryFd, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode) && info.st_uid == geteuid()) {
      unlinkat(place.directoryFd, entry.c_str(), 0);
    }
  }
  close(place.directoryFd);
}

int CreateReplacement(const std::string& namedPath, const MayReplace& mayReplace,
                      ReplacementFile& file) {
  TargetPlace place;
  if (int failure = openTargetPlace(namedPath, place); failure != 0) return failure;
  // Owns the directory from here, and closes it on every way out.
  ReplacementFile made;
  made.directoryFd_ = place.directoryFd;
  made.targetName_ = place.name;
  made.mayReplace_ = mayReplace;
  bool targetExists = false;
  struct stat target {};
  if (int failure = lookAtTarget(place, mayReplace, targetExists, target); failure != 0) {
    return failure;
  }
  mode_t mode = 0666;
  if (targetExists) mode = target.st_mode & 07777;
  // The process id and a counter make the name unique; O_EXCL steps over a temporary file
  // left behind by a run that was killed.
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate =
        temporaryPrefix(place.name) + std::to_string(getpid()) + "-" + std::to_string(++counter);
    std::string candidatePath = place.directory + "/" + candidate;
    // Known to the signal handler before it exists, so no signal can leave it behind.
    RemoveOnSignal(candidatePath);
    int fd = openat(place.directoryFd, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    0600);
    if (fd < 0) {
      int failure = errno;
      KeepOnSignal(candidatePath);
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
    made.fd_ = fd;
    made.temporaryName_ = candidate;
    made.temporaryPath_ = candidatePath;
    made.targetPath_ = place.directory + "/" + place.name;
    file = std::move(made);
    return 0;
  }
  return EEXIST;
}

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept {
  if (this == &other) return *this;
  remove();
  fd_ = std::exchange(other.fd_, -1);
  directoryFd_ = std::exchange(other.directoryFd_, -1);
  temporaryPath_ = std::exchange(other.temporaryPath_, {});
  temporaryName_ = std::exchange(other.temporaryName_, {});
  targetName_ = std::exchange(other.targetName_, {});
  targetPath_ = std::exchange(other.targetPath_, {});
  mayReplace_ = std::exchange(other.mayReplace_, {});
  return *this;
}

// The gap between the look at the target and the rename is closed by trading the two names in
// one step: the file that came out is then under the temporary name, out of everyone's way, and
// is asked about itself, so whatever was swapped in meanwhile is what is judged. A list that a
// run beside this one put there passes as the one looked at would. Only someone who may rename
// in the target's directory itself could still move a file there, and could remove it anyway.
int ReplacementFile::exchangeChecked(const struct stat& own) {
  const int dir = directoryFd_;
  const char* temporary = temporaryName_.c_str();
  const char* target = targetName_.c_str();
  // Gone and back again, or made by a run beside this one: a few tries, then a failure.
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (renameat2(dir, temporary, dir, target, RENAME_EXCHANGE) == 0) {
      struct stat out {};
      const int answer = askAbout(dir, temporaryName_, mayReplace_, out);
      if (answer == 0) {
        unlinkat(dir, temporary, 0);
        return 0;
      }
      if (renameat2(dir, temporary, dir, target, RENAME_EXCHANGE) != 0) {
        const int failure = errno;
        keepAside(dir, targetName_, temporaryName_);
        KeepOnSignal(std::exchange(temporaryPath_, {}));
        temporaryName_.clear();
        return failure;
      }
      struct stat back {};
      if (fstatat(dir, temporary, &back, AT_SYMLINK_NOFOLLOW) != 0 || back.st_dev != own.st_dev ||
          back.st_ino != own.st_ino) {
        // Not the new file that came back: it is no one's to remove.
        keepAside(dir, targetName_, temporaryName_);
        KeepOnSignal(std::exchange(temporaryPath_, {}));
        temporaryName_.clear();
      }
      return answer;
    }
    if (errno != ENOENT) return notSupportedWhenInvalid(errno);
    if (renameat2(dir, temporary, dir, target, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EEXIST) return notSupportedWhenInvalid(errno);
  }
  return EEXIST;
}

int ReplacementFile::commit() {
  struct stat own {};
  int failure = fsync(fd_) == 0 && fstat(fd_, &own) == 0 ? 0 : errno;
  if (close(fd_) != 0 && failure == 0) failure = errno;
  fd_ = -1;
  if (failure == 0) {
    // No signal handler removes the temporary name while it holds the file that came out.
    SignalsHeld held;
    if (mayReplace_) {
      failure = exchangeChecked(own);
    } else if (rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0) {
      // Any regular file may go: the plain rename, by the names the look at the target found.
      failure = errno;
    }
    if (failure == 0) {
      KeepOnSignal(std::exchange(temporaryPath_, {}));
      temporaryName_.clear();
    }
  }
  if (failure != 0) {
    remove();
    return failure;
  }
  // The rename itself made durable.
  int synced = openat(directoryFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (synced >= 0) {
    if (fsync(synced) != 0 && errno != EINVAL && errno != EROFS) failure = errno;
    close(synced);
  }
  closeDirectory();
  return failure;
}

void ReplacementFile::closeDirectory() {
  if (directoryFd_ >= 0) close(directoryFd_);
  directoryFd_ = -1;
}

void ReplacementFile::remove() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporaryName_.empty()) {
    unlinkat(directoryFd_, temporaryName_.c_str(), 0);
    temporaryName_.clear();
    KeepOnSignal(std::exchange(temporaryPath_, {}));
  }
  closeDirectory();
}
