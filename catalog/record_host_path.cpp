#include "catalog/record_host_path.h"

#include <optional>

#include "catalog/catalog_record.h"
#include "common/cp437_text.h"
#include "common/data_files.h"
#include "common/file_names.h"
#include "names/dos_path.h"

namespace {

constexpr long kRowWidth = 80;
// The directory entry whose catalogue spelling, padded as records pad it, begins `record`.
const DirectoryEntry* entryOf(const std::vector<DirectoryEntry>& directoryList,
                              std::string_view record) {
  const std::string_view column = record.substr(0, kDirectoryColumns);
  for (std::size_t at = 2; at < directoryList.size(); ++at) {
    if (directoryColumns(directoryList[at].catalogText) == column) return &directoryList[at];
  }
  return nullptr;
}

// The DOS path as the host would read it if no name had a host name of its own.
std::string writtenHostPath(std::string_view dosPath) {
  const dos_names::DosPath split = dos_names::splitDosPath(dosPath);
  std::string path = split.fromRoot ? "/" : "";
  for (std::size_t at = 0; at < split.components.size(); ++at) {
    path += (at == 0 ? "" : "/") + split.components[at];
  }
  return path;
}

}  // namespace

std::string recordHostPath(const std::vector<DirectoryEntry>& directoryList,
                           std::string_view record) {
  if (static_cast<long>(record.size()) < kRecordKeyLength || directoryList.size() < 3) return "";
  const DirectoryEntry* entry = entryOf(directoryList, record);
  if (entry == nullptr) return "";
  // An entry without a final separator is a pattern: its files lie in the directory before it.
  Text directory = directoryList[1].text + entry->text;
  directory.erase(directory.find_last_of("\\/:") + 1);
  const Text dosPath = directory + listedNameOf(record);
  if (!ValidFileName(dosPath)) return "";
  const ResolvedName resolved = ResolveName(dosPath);
  if (resolved.status != NameStatus::found || resolved.path == writtenHostPath(dosPath)) return "";
  return resolved.path;
}

HostPathLines hostPathLines(std::string_view hostPath) {
  Text path = TextAsCp437(hostPath).bytes;
  for (char& byte : path) {
    if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) byte = '?';
  }
  HostPathLines lines{" " + path, " " + path};
  if (static_cast<long>(lines.row.size()) > kRowWidth) {
    lines.row = " ..." + path.substr(path.size() - (kRowWidth - 4));
  }
  return lines;
}
