#include "catalog/host_directory_facts.h"

#include <sys/stat.h>

#include <cerrno>

#include "common/file_names.h"
#include "names/directory_reader.h"

namespace {

// A file of this size or more does not fit the catalogue's 8 size columns; the scan leaves it
// out.
constexpr off_t kOversizedFile = 100'000'000;

bool isRoot(const struct stat& directory) {
  struct stat root {};
  return stat("/", &root) == 0 && root.st_dev == directory.st_dev &&
         root.st_ino == directory.st_ino;
}

}  // namespace

DirectoryFacts hostDirectoryFacts(const Text& path) {
  DirectoryFacts facts{DirectoryPresence::missing, 0, 0};
  ResolvedName resolved = ResolveName(path);
  if (resolved.error == EACCES) facts.presence = DirectoryPresence::denied;
  struct stat directoryStatus {};
  if (resolved.status != NameStatus::found ||
      stat(resolved.path.c_str(), &directoryStatus) != 0 || !S_ISDIR(directoryStatus.st_mode)) {
    return facts;
  }
  facts.presence = DirectoryPresence::present;
  dos_names::DirectoryReader directory(resolved.path);
  if (!directory.isOpen()) {
    if (errno == EACCES) facts.presence = DirectoryPresence::denied;
    return facts;
  }
  if (!isRoot(directoryStatus)) facts.listedEntries = 2;
  while (const dirent64* found = directory.next()) {
    if (dos_names::isHidden(found->d_name)) continue;
    struct stat status {};
    if (fstatat(directory.fd(), found->d_name, &status, 0) != 0) continue;
    if (S_ISDIR(status.st_mode)) {
      ++facts.listedEntries;
    } else if (S_ISREG(status.st_mode)) {
      ++facts.listedEntries;
      if (facts.listedEntries <= kListerTableSize && status.st_size < kOversizedFile) {
        ++facts.catalogFiles;
      }
    }
  }
  return facts;
}
