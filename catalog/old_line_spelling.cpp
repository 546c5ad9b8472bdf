/*
 * Respells the fixed directory columns of old lines and leaves the bytes after them alone. A block
 * is first searched for a line that would change, and is built anew only when there is one.
 */
#include "catalog/old_line_spelling.h"

#include <algorithm>
#include <utility>

#include "common/cp437_text.h"
#include "catalog/catalog_record.h"
#include "common/data_files.h"

namespace {

std::string_view directoryText(std::string_view line) {
  std::string_view columns = line.substr(0, std::min<std::size_t>(line.size(), kDirectoryColumns));
  const std::size_t end = columns.find_last_not_of('.');
  return columns.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// Most lines are ASCII: they are passed over without a conversion.
bool beyondAscii(std::string_view line) {
  // A line shorter than the directory columns is passed over, which also keeps the substr in
  // lineInCp437 within the line.
  return static_cast<long>(line.size()) >= kDirectoryColumns &&
         std::any_of(line.begin(), line.begin() + kDirectoryColumns,
                     [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

}  // namespace

Text lineInCp437(std::string_view line) {
  if (!beyondAscii(line)) return Text(line);
  const Cp437Text spelled = TextAsCp437(directoryText(line));
  if (!spelled.converted) return Text(line);
  // A letter of two UTF-8 bytes shrinks to one, so the columns are padded again to keep the rest
  // in place.
  return directoryColumns(spelled.bytes) + Text(line.substr(kDirectoryColumns));
}

LineBlock withCp437DirectoryTexts(LineBlock block) {
  const auto changes = [](std::string_view line) {
    return beyondAscii(line) && lineInCp437(line) != line;
  };
  if (std::none_of(block.begin(), block.end(), changes)) return block;
  LineBlock spelled;
  for (std::string_view line : block) spelled.append(lineInCp437(line));
  return spelled;
}
