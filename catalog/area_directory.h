#pragma once
// The directories of ZORB.CNF held open, so that their description files and archives are read
// beneath the file area and never through a link that leads out of it. The file area is the
// directory of the path prefix and, besides it, each entry's own directory, which the operator
// may have linked in from another disk: a file of an entry is read beneath the entry's
// directory, else (a link to a sibling directory) beneath the prefix's, and only as a regular
// file (names/beneath_open.h).
#include <sys/stat.h>

#include <string>

#include "common/text.h"
#include "names/beneath_open.h"

// The host path of what the DOS path `dosPath` names, a final separator dropped ("/" for a
// lone one); "" when it names nothing.
std::string directoryHostPath(const Text& dosPath);

// Whether `directory` is the root directory "/".
bool isRoot(const struct stat& directory);

// A directory open by its descriptor (-1 when it could not be opened), closed with the object.
// Links on the way are followed: the operator named it.
class OpenDirectory {
 public:
  explicit OpenDirectory(const std::string& hostPath);
  OpenDirectory(OpenDirectory&& other) noexcept;
  OpenDirectory& operator=(OpenDirectory&& other) noexcept;
  OpenDirectory(const OpenDirectory&) = delete;
  OpenDirectory& operator=(const OpenDirectory&) = delete;
  ~OpenDirectory();
  int fd() const { return fd_; }

 private:
  int fd_;
};

// The directory of the path prefix `prefix` of ZORB.CNF. A prefix that names no directory (it
// begins a name, or is missing), and one that names the root, whose tree would be the whole
// disk, give no file area of its own: each entry's directory is its own tree then.
class FileArea {
 public:
  explicit FileArea(const Text& prefix);
  int fd() const { return directory_.fd(); }
  const std::string& hostPath() const { return hostPath_; }

 private:
  std::string hostPath_;  // "" without a file area
  OpenDirectory directory_;
};

// One directory of ZORB.CNF, at host path `hostPath`, in the file area `area`, which must
// outlive it.
class AreaDirectory {
 public:
  AreaDirectory(const FileArea& area, std::string hostPath);
  const std::string& hostPath() const { return hostPath_; }
  // The regular file `hostName` of this directory, opened beneath it or beneath the file area;
  // `outside` when a link leads out of both.
  dos_names::BeneathFile open(const std::string& hostName) const;

 private:
  std::string hostPath_;
  OpenDirectory directory_;
  int areaFd_;
  std::string pathInArea_;  // "" when the directory does not lie below the file area's
};
