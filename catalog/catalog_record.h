#pragma once
// One line of the catalogue ZORB#.DAT and the scan file ZORB#.TMP, by fixed columns:
// 1-20 directory entry padded with ".", 21-28 base name, 29 ".", 30-32 extension,
// 33-40 size right-aligned, 41-42 blanks, 43-48 date YYMMDD, 49 ":", 50-79 program information.
#include <string_view>

#include "common/text.h"

using CatalogRecord = Text;

// The scan file of a run and the catalogue it becomes.
inline const Text kScanFileName = "ZORB#.TMP";
inline const Text kCatalogName = "ZORB#.DAT";

inline constexpr long kRecordKeyLength = 49;

// The first 49 characters (the whole line when shorter): equal keys mean the same file unchanged.
inline Text recordKey(std::string_view line) { return Text(line.substr(0, kRecordKeyLength)); }
// The same key as a view of `line`.
inline std::string_view recordKeyView(std::string_view line) {
  return line.substr(0, kRecordKeyLength);
}
inline bool hasProgramInfo(std::string_view line) {
  return static_cast<long>(line.size()) > kRecordKeyLength;
}
inline bool lacksProgramInfo(std::string_view line) {
  return static_cast<long>(line.size()) == kRecordKeyLength;
}

inline constexpr long kDirectoryColumns = 20;

// A record without program information: `directoryText` padded with "." to 20 columns, then
// the name and size columns and the YYMMDD date of a listing line, then ":". An entry longer
// than 20 characters raises 5 (the dots would number less than none).
CatalogRecord makeRecord(const Text& directoryText, const Text& nameAndSize, const Text& dateText);

enum class HeadingForm { scan, merge };
// The catalog heading on the screen: empty line, title, column header of that form, rule.
void showCatalogHeading(HeadingForm form);
