#include "catalog/host_directory_facts.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include <string>
#include <vector>

#include "catalog/record_descriptions.h"
#include "common/file_names.h"
#include "names/directory_reader.h"
#include "names/listed_names.h"

namespace {

// A file of this size or more does not fit the catalogue's 8 size columns; the scan leaves it
// out.
constexpr off_t kOversizedFile = 100'000'000;

// Each catalogue file's description, as the merge would find it for a new record, and the
// catalogue files and description files that are links out of the file area.
void describeFiles(const DirectoryDescriptions& descriptions,
                   const std::vector<std::string>& catalogNames,
                   const std::vector<std::string>& listed, DirectoryFacts& facts) {
  for (std::size_t i = 0; i < catalogNames.size() && i < listed.size(); ++i) {
    if (descriptions.leadsOut(catalogNames[i])) facts.linksOut.push_back(listed[i]);
    const auto found = descriptions.describe(catalogNames[i], listed[i]);
    if (!found) continue;
    switch (found->source) {
      case DescriptionSource::descriptIon: ++facts.descriptions.descriptIon; break;
      case DescriptionSource::filesBbs: ++facts.descriptions.filesBbs; break;
      case DescriptionSource::fileIdDiz: ++facts.descriptions.fileIdDiz; break;
    }
  }
  // Description files are read whether listed or not (beyond the first 512 entries, a link
  // to a device): each that leads out is named too.
  for (const std::string& name : descriptions.descriptionFilesOut()) {
    if (std::ranges::find(facts.linksOut, name) == facts.linksOut.end()) {
      facts.linksOut.push_back(name);
    }
  }
}

// What the lister would find in the directory `path`, with the names the descriptions need.
struct CountedDirectory {
  DirectoryFacts facts{DirectoryPresence::missing, 0, 0};
  std::string hostPath;
  std::vector<std::string> catalogNames;
  std::vector<std::string> visibleNames;
};

CountedDirectory countDirectory(const Text& path) {
  CountedDirectory counted;
  DirectoryFacts& facts = counted.facts;
  ResolvedName resolved = ResolveName(path);
  if (resolved.error == EACCES) facts.presence = DirectoryPresence::denied;
  struct stat directoryStatus {};
  if (resolved.status != NameStatus::found ||
      stat(resolved.path.c_str(), &directoryStatus) != 0 || !S_ISDIR(directoryStatus.st_mode)) {
    return counted;
  }
  facts.presence = DirectoryPresence::present;
  counted.hostPath = resolved.path;
  dos_names::DirectoryReader directory(resolved.path);
  if (!directory.isOpen()) {
    if (directory.error() == EACCES) facts.presence = DirectoryPresence::denied;
    return counted;
  }
  if (!isRoot(directoryStatus)) facts.listedEntries = 2;
  while (const dirent64* found = directory.next()) {
    if (dos_names::isHidden(found->d_name)) continue;
    counted.visibleNames.emplace_back(found->d_name);
    struct stat status {};
    if (fstatat(directory.fd(), found->d_name, &status, 0) != 0) continue;
    if (S_ISDIR(status.st_mode)) {
      ++facts.listedEntries;
    } else if (S_ISREG(status.st_mode)) {
      ++facts.listedEntries;
      if (facts.listedEntries <= kListerTableSize && status.st_size < kOversizedFile) {
        ++facts.catalogFiles;
        counted.catalogNames.emplace_back(found->d_name);
      }
    }
  }
  return counted;
}

}  // namespace

DirectoryFacts hostDirectoryFacts(const Text& prefix, const Text& path) {
  CountedDirectory counted = countDirectory(path);
  if (counted.hostPath.empty()) return counted.facts;
  const dos_names::DirectoryNames names =
      dos_names::namesHeld(counted.visibleNames, dos_names::namesIn(counted.hostPath).arrival);
  const std::vector<std::string> listed = dos_names::listedNames(counted.catalogNames, names);
  const FileArea area(prefix);
  const DirectoryDescriptions descriptions(AreaDirectory(area, counted.hostPath));
  describeFiles(descriptions, counted.catalogNames, listed, counted.facts);
  return counted.facts;
}

long listedEntryCount(const Text& path) { return countDirectory(path).facts.listedEntries; }
