#include "catalog/host_directory_facts.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "catalog/record_descriptions.h"
#include "common/file_names.h"
#include "names/arrival_order.h"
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
    const ExaminedFile examined = descriptions.examine(catalogNames[i], listed[i]);
    if (examined.leadsOut) facts.linksOut.push_back(listed[i]);
    if (!examined.description) continue;
    switch (examined.description->source) {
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
  std::string hostPath;  // "" when the directory could not be read
  std::vector<std::string> catalogNames;
  std::vector<std::string> visibleNames;
  std::vector<std::string> leftOutFiles;  // beyond the table, in the order they came
};

// A file or subdirectory that the lister lists.
struct ListedEntry {
  std::string name;
  dos_names::EntryStatus status;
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
  dos_names::DirectoryReader directory(resolved.path);
  if (!directory.isOpen()) {
    if (directory.error() == EACCES) facts.presence = DirectoryPresence::denied;
    return counted;
  }
  std::vector<ListedEntry> entries;
  while (const dirent64* found = directory.next()) {
    if (dos_names::isHidden(found->d_name)) continue;
    counted.visibleNames.emplace_back(found->d_name);
    const dos_names::EntryStatus status = dos_names::entryStatusIn(directory.fd(), found->d_name);
    // The lister passes such a link over, but the operator is told of it.
    if (dos_names::targetDenied(status)) {
      facts.deniedLinks.emplace_back(found->d_name);
      continue;
    }
    // Entries that may be read but not examined (a directory of mode 644) fail the lister.
    if (status.error == EACCES) {
      facts.presence = DirectoryPresence::denied;
      return counted;
    }
    if (status.error != 0 || (!S_ISDIR(status.mode) && !S_ISREG(status.mode))) continue;
    entries.push_back({found->d_name, status});
  }
  counted.hostPath = resolved.path;
  const long dots = isRoot(directoryStatus) ? 0 : 2;
  facts.listedEntries = dots + static_cast<long>(entries.size());
  // Of a directory that holds more, the lister keeps the entries that came first.
  if (facts.listedEntries > kListerTableSize) {
    std::ranges::sort(entries, [](const ListedEntry& one, const ListedEntry& other) {
      return dos_names::arrivedBefore({one.name, one.status.arrival},
                                      {other.name, other.status.arrival});
    });
  }
  for (std::size_t at = 0; at < entries.size(); ++at) {
    const ListedEntry& entry = entries[at];
    if (!S_ISREG(entry.status.mode)) continue;
    if (dots + static_cast<long>(at) >= kListerTableSize) {
      counted.leftOutFiles.push_back(entry.name);
    } else if (entry.status.size >= kOversizedFile) {
      facts.oversizedFiles.push_back(entry.name);
    } else {
      ++facts.catalogFiles;
      counted.catalogNames.push_back(entry.name);
    }
  }
  return counted;
}

// The listed names of `hostNames` in the directory that `counted` read.
std::vector<std::string> listedNamesIn(const CountedDirectory& counted,
                                       const std::vector<std::string>& hostNames) {
  const dos_names::DirectoryNames names =
      dos_names::namesHeld(counted.visibleNames, dos_names::namesIn(counted.hostPath).arrival);
  return dos_names::listedNames(hostNames, names);
}

}  // namespace

DirectoryFacts hostDirectoryFacts(const FileArea& area, const Text& path) {
  CountedDirectory counted = countDirectory(path);
  if (counted.hostPath.empty()) return counted.facts;
  const std::vector<std::string> listed = listedNamesIn(counted, counted.catalogNames);
  const DirectoryDescriptions descriptions(AreaDirectory(area, counted.hostPath));
  describeFiles(descriptions, counted.catalogNames, listed, counted.facts);
  return counted.facts;
}

FullTable fullTableOf(const Text& path) {
  CountedDirectory counted = countDirectory(path);
  if (counted.hostPath.empty()) return {counted.facts.listedEntries, {}};
  return {counted.facts.listedEntries, listedNamesIn(counted, counted.leftOutFiles)};
}
