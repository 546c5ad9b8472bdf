#pragma once
// The one way the programs read a host directory: getdents64 into a buffer whose first filling
// asks for about as many entries as a listing keeps. A hashed directory gathers the entries of
// each call in hash order, so readdir's first 32 KiB (about 1000 8.3 names) cost a large one
// twice the work of the 512 that are kept.
#include <dirent.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "names/directory_names.h"

namespace dos_names {

class DirectoryReader {
 public:
  explicit DirectoryReader(const std::string& path);
  DirectoryReader(const DirectoryReader&) = delete;
  DirectoryReader& operator=(const DirectoryReader&) = delete;
  ~DirectoryReader();

  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }

  // The next entry, "." and ".." included, or nullptr at the end; a failed reading ends the
  // directory, as for readdir.
  const dirent64* next();

  // The system's error number of a failed opening or reading, 0 while there is none.
  int error() const { return error_; }

 private:
  int fd_;
  int error_ = 0;
  // 32 KiB, aligned for the entries; on the heap, since a reader often lives on the stack of a
  // program that may run with a small stack limit.
  std::vector<std::uint64_t> buffer_;
  std::size_t readSize_;
  std::size_t filled_ = 0;
  std::size_t at_ = 0;
};

// Whether a host name is hidden from a listing: it begins with '.' ("." and ".." too).
inline bool isHidden(std::string_view hostName) {
  return !hostName.empty() && hostName[0] == '.';
}

// When `name` came into the directory open as `directoryFd`: its birth time where the file system records one,
// else its change time. Neither can be set back by a copy or an upload (unlike the time of
// the last write), and the birth time stays when the file's mode or owner changes.
std::int64_t arrivalIn(int directoryFd, std::string_view name);

// What a listing keeps of one entry: its type and size with symbolic links followed, the time
// of its last write, and its own arrival (as arrivalIn gives it). `error` is the system's error
// number when they could not be had, else 0.
struct EntryStatus {
  int error = 0;
  // The entry itself was examined and is a symbolic link: `error`, if any, is its target's.
  bool link = false;
  mode_t mode = 0;
  off_t size = 0;
  std::time_t lastWrite = 0;
  std::int64_t arrival = 0;
};

// One statx of `name` in the directory open as `directoryFd`, a second for the target of a
// symbolic link.
EntryStatus entryStatusIn(int directoryFd, const char* name);

// Whether an entry is a symbolic link whose target this account may not examine: it leads to
// nothing the account may list, and a link planted there must not close the directory.
inline bool targetDenied(const EntryStatus& status) {
  return status.link && status.error == EACCES;
}

// Whether an entry that could not be examined leads nowhere (gone meanwhile, a dangling link, a
// loop of links, a link whose target is too long a path, or one whose target may not be
// examined), so that a listing passes it over. Any other error, such as EACCES in a directory
// that may be read but not searched, leaves the directory unlisted.
inline bool leadsNowhere(const EntryStatus& status) {
  const int error = status.error;
  return error == ENOENT || error == ENOTDIR || error == ELOOP || error == ENAMETOOLONG ||
         targetDenied(status);
}

// The names of a host directory that are not hidden, read afresh on every call, with their
// arrivals.
DirectoryNames namesIn(const std::string& hostDirectory);

}  // namespace dos_names
