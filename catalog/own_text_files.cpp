/*
 * Reads the catalogue and the archive as blocks of lines and deals with records that hold a
 * Ctrl-Z. One predicate, holdsCtrlZ, decides for both linesWithCtrlZ and withCtrlZAsBlank, so the
 * lines that are named are the same ones that are mended.
 */
#include "catalog/own_text_files.h"

#include <algorithm>
#include <string_view>

#include "catalog/catalog_record.h"
#include "common/file_names.h"
#include "common/host_files.h"
#include "common/line_reader.h"

namespace {

// A Ctrl-Z in the key counts too: such a line can match no scan record, so it leaves for
// ZORB#.OLD, whose reader drops the byte, and the line would then be no record and be lost.
bool holdsCtrlZ(std::string_view line) {
  return hasProgramInfo(line) && line.find(kCtrlZ) != std::string_view::npos;
}

}  // namespace

LineBlock readOwnTextFile(const Text& name, Channel channel) {
  LineBlock records;
  if (!FileExists(name)) return records;
  OpenFile(name, channel, FileMode::ownFileInput);
  while (!AtEndOfFile(channel)) {
    const Text line = ReadLine(channel);
    if (isRecordWithText(line)) records.append(line);
  }
  CloseFiles({channel});
  return records;
}

LineBlock readCatalogueLines(Channel channel) {
  return ReadLineBlock(kCatalogFile, channel, FileMode::ownCatalogueInput);
}

std::string ownTextFileRefusal() {
  for (const char* name : {kCatalogFile, kArchiveFile}) {
    // The catalogue is tested first, so it is the one named when both are refused.
    std::string refusal = DataFileRefusal(ResolveName(name).path, name);
    if (!refusal.empty()) return refusal;
  }
  return "";
}

std::vector<std::size_t> linesWithCtrlZ(const LineBlock& lines) {
  std::vector<std::size_t> found;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (holdsCtrlZ(lines[at])) found.push_back(at);
  }
  return found;
}

std::string ctrlZCause(std::size_t number, std::string_view line) {
  // The search starts after the 49 key characters: a Ctrl-Z at index 49 or later is in the text,
  // while one at index 10 alone makes the message quote the whole line. The text is cut out below
  // only after a find at or past that index, so substr cannot throw.
  const bool inText = line.find(kCtrlZ, kRecordKeyLength) != std::string_view::npos;
  return std::string(kCatalogFile) + " line " + std::to_string(number) +
         (inText ? ": the text \"" + std::string(line.substr(kRecordKeyLength))
                 : ": the line \"" + std::string(line)) +
         "\" holds a Ctrl-Z, at which vostrane and ZORB stop reading the catalogue";
}

LineBlock withCtrlZAsBlank(LineBlock lines) {
  if (std::none_of(lines.begin(), lines.end(), holdsCtrlZ)) return lines;
  LineBlock mended;
  for (std::string_view line : lines) {
    if (!holdsCtrlZ(line)) {
      mended.append(line);
      continue;
    }
    Text text(line);
    // One character replaces one, so the line keeps its length and its columns.
    std::replace(text.begin(), text.end(), kCtrlZ, ' ');
    mended.append(text);
  }
  return mended;
}
