/*
 * Finds the description of a file, first in the tables of its directory's two description files
 * and then inside the file itself. RecordDescriptions takes a record's directory columns to the
 * matching entry of ZORB.CNF, turns the listed name back into a host name, and asks the
 * DirectoryDescriptions of that directory. Its constructor only notes the directories; each is
 * read at the first record that needs it and kept for the rest.
 */
#include "catalog/record_descriptions.h"

#include <sys/stat.h>
#include <unistd.h>

#include "catalog/descript_ion.h"
#include "catalog/file_id_diz.h"
#include "catalog/files_bbs.h"
#include "common/file_names.h"
#include "names/directory_reader.h"
#include "names/listed_names.h"

namespace {

constexpr off_t kLargestDescriptionFile = 1024 * 1024;

// The host name of every listed name of `directory`.
std::map<std::string, std::string, std::less<>> hostNamesByListedName(
    const std::string& directory) {
  std::vector<std::string> names = ListDirectory(directory);
  // Names are erased before the listing is made, because listed and names are paired by index
  // below.
  std::erase_if(names, [](const std::string& name) { return name.starts_with('.'); });
  const dos_names::DirectoryNames visit =
      dos_names::namesHeld(names, dos_names::namesIn(directory).arrival);
  const std::vector<std::string> listed = dos_names::listedNames(names, visit);
  std::map<std::string, std::string, std::less<>> hostNames;
  for (std::size_t i = 0; i < names.size() && i < listed.size(); ++i) {
    // emplace keeps the first host name when a listed name comes twice.
    hostNames.emplace(listed[i], names[i]);
  }
  return hostNames;
}

}  // namespace

DirectoryDescriptions::DirectoryDescriptions(AreaDirectory directory)
    : directory_(std::move(directory)) {
  // Both reads go through directory_ and may add to descriptionFilesOut_, so they must run after
  // these two members are built.
  descriptIon_ = readDescriptIon(descriptionFile("DESCRIPT.ION"));
  filesBbs_ = readFilesBbs(descriptionFile("FILES.BBS"));
}

std::string DirectoryDescriptions::descriptionFile(const std::string& name) {
  const std::string found = FindInDirectory(directory_.hostPath(), name);
  if (found.empty()) return {};
  const dos_names::BeneathFile file = directory_.open(found);
  if (file.status() == dos_names::BeneathStatus::outside) descriptionFilesOut_.push_back(name);
  if (file.status() != dos_names::BeneathStatus::opened) return {};
  std::string bytes;
  struct stat status {};
  // A file of exactly 1048576 bytes is still read; one byte more gives no bytes.
  if (fstat(file.fd(), &status) == 0 && status.st_size <= kLargestDescriptionFile) {
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
      const ssize_t got = read(file.fd(), bytes.data() + filled, bytes.size() - filled);
      // read may give fewer bytes than asked, so the loop goes on; an end or an error stops it,
      // and the resize below keeps just the bytes that arrived.
      if (got <= 0) break;
      filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
  }
  return bytes;
}

std::optional<FoundDescription> DirectoryDescriptions::describedInFiles(
    const std::string& hostName, std::string_view listedName) const {
  if (auto text = describedAs(descriptIon_, hostName, listedName)) {
    return FoundDescription{DescriptionSource::descriptIon, std::move(*text)};
  }
  if (auto text = describedAs(filesBbs_, hostName, listedName)) {
    return FoundDescription{DescriptionSource::filesBbs, std::move(*text)};
  }
  return std::nullopt;
}

std::optional<FoundDescription> DirectoryDescriptions::describedInside(
    const dos_names::BeneathFile& file) {
  if (file.status() != dos_names::BeneathStatus::opened) return std::nullopt;
  if (auto text = fileIdDescription(file.fd())) {
    return FoundDescription{DescriptionSource::fileIdDiz, std::move(*text)};
  }
  return std::nullopt;
}

std::optional<FoundDescription> DirectoryDescriptions::describe(
    const std::string& hostName, std::string_view listedName) const {
  if (auto found = describedInFiles(hostName, listedName)) return found;
  return describedInside(directory_.open(hostName));
}

ExaminedFile DirectoryDescriptions::examine(const std::string& hostName,
                                            std::string_view listedName) const {
  // The file is opened even when a table describes it, unlike in describe, since leadsOut needs
  // the status of the opening.
  const dos_names::BeneathFile file = directory_.open(hostName);
  std::optional<FoundDescription> found = describedInFiles(hostName, listedName);
  if (!found) found = describedInside(file);
  return {std::move(found), file.status() == dos_names::BeneathStatus::outside};
}

RecordDescriptions::RecordDescriptions(const std::vector<DirectoryEntry>& entries)
    : area_(entries.size() > 1 ? entries[1].text : Text()) {
  if (entries.size() < 3) return;
  const Text& prefix = entries[1].text;
  // Entry 1 is the prefix, so the directories start at index 2.
  for (std::size_t number = 2; number < entries.size(); ++number) {
    // The host's bytes find the directory; the record spells it as the catalogue does.
    const Text& entry = entries[number].text;
    const Text& spelled = entries[number].catalogText;
    const Text columns = directoryColumns(spelled);
    if (columns.empty()) continue;
    // emplace keeps the first of two entries with equal columns. One with an empty host path is
    // stored too, and describe gives nothing for its records.
    directories_.emplace(columns, Directory{directoryHostPath(prefix + entry), {}, {}});
  }
}

std::optional<Text> RecordDescriptions::describe(const CatalogRecord& record) {
  const auto found = directories_.find(std::string_view(record).substr(0, kDirectoryColumns));
  if (found == directories_.end() || found->second.hostPath.empty()) return std::nullopt;
  Directory& directory = found->second;
  // files doubles as the mark that the directory was read: hostNames is filled in the same step,
  // so a file added to the directory later is not found.
  if (!directory.files) {
    directory.files.emplace(AreaDirectory(area_, directory.hostPath));
    directory.hostNames = hostNamesByListedName(directory.hostPath);
  }
  const std::string listed = listedNameOf(record);
  const auto hostName = directory.hostNames.find(listed);
  if (hostName == directory.hostNames.end()) return std::nullopt;
  auto description = directory.files->describe(hostName->second, listed);
  if (!description) return std::nullopt;
  return std::move(description->text);
}
