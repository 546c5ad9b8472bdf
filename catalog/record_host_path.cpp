#include "catalog/record_host_path.h"

#include <optional>

#include "catalog/catalog_record.h"
#include "common/cp437_text.h"
#include "common/data_files.h"
#include "common/file_names.h"
#include "names/dos_path.h"

namespace {

constexpr long kRowWidth = 80;
constexpr long kNameColumn = 21;  // 1-based: base name 21-28, "." 29, extension 30-32
constexpr long kBaseWidth = 8;
constexpr long kExtensionColumn = 30;
constexpr long kExtensionWidth = 3;

std::string_view trimmedRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// "BASE.EXT", or "BASE" without an extension, as the record lists it.
std::string listedName(std::string_view record) {
  std::string name(trimmedRight(record.substr(kNameColumn - 1, kBaseWidth)));
  const std::string_view extension =
      trimmedRight(record.substr(kExtensionColumn - 1, kExtensionWidth));
  if (!extension.empty()) name += "." + std::string(extension);
  return name;
}

// The directory entry whose catalogue spelling, padded as records pad it, begins `record`.
const DirectoryEntry* entryOf(const std::vector<DirectoryEntry>& directoryList,
                              std::string_view record) {
  const std::string_view column = record.substr(0, kDirectoryColumns);
  for (std::size_t at = 2; at < directoryList.size(); ++at) {
    const Text& spelled = directoryList[at].catalogText;
    if (static_cast<long>(spelled.size()) > kDirectoryColumns) continue;
    if (spelled + std::string(kDirectoryColumns - spelled.size(), '.') == column) {
      return &directoryList[at];
    }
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
  const Text dosPath = directory + listedName(record);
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
