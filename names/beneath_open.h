#pragma once
// Opening a file of a tree without ever leaving the tree. The kernel resolves the whole path
// beneath the tree's directory (openat2 with RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS), so no
// "..", absolute path or symbolic link leads out of it, even while someone swaps the entries
// on the way; and only a regular file is opened for reading, so a FIFO, a device or a socket
// is never opened at all. Board users control what lands in the file area: everything read
// from it is opened this way.
#include <string>

namespace dos_names {

enum class BeneathStatus {
  opened,
  missing,      // no such entry, or a component on the way is no directory
  notRegular,   // a directory, FIFO, device or socket
  outside,      // an absolute path, a ".." or a symbolic link leads out of the tree
  unsupported,  // the kernel has no openat2
  failed,       // any other failure: see `error`
};

// A file opened beneath a tree, closed with the object.
class BeneathFile {
 public:
  BeneathFile(BeneathStatus status, int error, int fd) : status_(status), error_(error), fd_(fd) {}
  BeneathFile(BeneathFile&& other) noexcept;
  BeneathFile& operator=(BeneathFile&& other) noexcept;
  BeneathFile(const BeneathFile&) = delete;
  BeneathFile& operator=(const BeneathFile&) = delete;
  ~BeneathFile();

  BeneathStatus status() const { return status_; }
  int error() const { return error_; }  // the system's error number behind the status, or 0
  int fd() const { return fd_; }        // open for reading when opened, else -1

 private:
  BeneathStatus status_;
  int error_;
  int fd_;
};

// Opens the regular file `path` (host bytes, relative) beneath the directory open as `treeFd`
// (AT_FDCWD for the current directory) for reading, without waiting and without taking a
// controlling terminal.
BeneathFile openBeneath(int treeFd, const std::string& path);

// What a status says, for a cause line: "no such file", "not a regular file", "leads outside
// the tree", "the kernel has no openat2", or the system's text of `error`.
std::string beneathCause(BeneathStatus status, int error);

}  // namespace dos_names
