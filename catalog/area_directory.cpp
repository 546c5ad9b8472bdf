/*
 * Turns DOS directory paths into host paths and opens files relative to held directory
 * descriptors. A FileArea is built first from the prefix; each AreaDirectory then borrows its
 * descriptor and works out its own path below it. Failure is passed on as "" for a path and -1 for
 * a descriptor.
 */
#include "catalog/area_directory.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "catalog/directory_list.h"
#include "common/file_names.h"

namespace {

// The host path of the directory that `prefix` names as a file area; "" when it names none.
std::string areaHostPath(const Text& prefix) {
  if (!endsWithSeparator(prefix)) return "";
  const std::string path = directoryHostPath(prefix);
  struct stat status {};
  if (path.empty() || stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      isRoot(status)) {
    return "";
  }
  return path;
}

// `path` relative to `directory`, when it lies below it; else "".
std::string pathBelow(const std::string& directory, const std::string& path) {
  // The '/' test keeps /srv/files2/a from counting as below /srv/files, while /srv/files/a gives
  // "a".
  if (directory.empty() || path.size() <= directory.size() + 1 || !path.starts_with(directory) ||
      path[directory.size()] != '/') {
    return "";
  }
  return path.substr(directory.size() + 1);
}

}  // namespace

bool isRoot(const struct stat& directory) {
  struct stat root {};
  // Device and inode are compared, not names, so a link to the root matches too.
  return stat("/", &root) == 0 && root.st_dev == directory.st_dev &&
         root.st_ino == directory.st_ino;
}

std::string directoryHostPath(const Text& dosPath) {
  Text path = dosPath;
  if (endsWithSeparator(path)) path.pop_back();
  if (path.empty()) return "/";
  if (!ValidFileName(path)) return "";
  const ResolvedName resolved = ResolveName(path);
  return resolved.status == NameStatus::found ? resolved.path : "";
}

OpenDirectory::OpenDirectory(const std::string& hostPath)
    : fd_(hostPath.empty() ? -1 : open(hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

// The source is left with -1, so its destructor does not close the descriptor taken over.
OpenDirectory::OpenDirectory(OpenDirectory&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

OpenDirectory& OpenDirectory::operator=(OpenDirectory&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

OpenDirectory::~OpenDirectory() {
  if (fd_ >= 0) close(fd_);
}

FileArea::FileArea(const Text& prefix) : hostPath_(areaHostPath(prefix)), directory_(hostPath_) {}

// hostPath_ is declared first, so the later initialisers read it and not the moved-from parameter.
AreaDirectory::AreaDirectory(const FileArea& area, std::string hostPath)
    : hostPath_(std::move(hostPath)),
      directory_(hostPath_),
      areaFd_(area.fd()),
      pathInArea_(area.fd() < 0 ? "" : pathBelow(area.hostPath(), hostPath_)) {}

dos_names::BeneathFile AreaDirectory::open(const std::string& hostName) const {
  dos_names::BeneathFile file = dos_names::openBeneath(directory_.fd(), hostName);
  // Only `outside` earns a second try, from the area's descriptor: GAMES and A.ZIP become
  // GAMES/A.ZIP, so a link to a sibling directory stays beneath it.
  if (file.status() != dos_names::BeneathStatus::outside || pathInArea_.empty()) return file;
  return dos_names::openBeneath(areaFd_, pathInArea_ + "/" + hostName);
}
