#pragma once
// One line of the catalogue ZORB#.DAT and the scan file ZORB#.TMP, by the fixed columns of
// common/data_files.h.
#include <string_view>

#include "common/data_files.h"
#include "common/text.h"

using CatalogRecord = Text;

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

// A character of program information that the field of /N and /E takes: a printable character
// of code page 437 (32 to 255 but 127). A NUL or a Ctrl-Z would cut the catalogue where it is
// read back, a control byte would reach the lists and the users' terminals raw.
inline bool isTextCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= ' ' && byte != 0x7F;
}

// Whether `line` has the columns of a record with program information: more than 49
// characters (a text edited in by hand may be longer than 30), "." in column 29, the size
// right-aligned in columns 33-40, blanks in 41-42, the date's six digits in 43-48 and ":" in
// 49. Lines of ZORB#.OLD and ZORB#.JNL that are not are skipped.
bool isRecordWithText(std::string_view line);

// A record's first 20 columns: `directoryText` padded with "." as every record pads it; "" for
// a text too long to begin a record.
Text directoryColumns(std::string_view directoryText);

// The listed 8.3 name in a record's name columns ("CHESS   .ZIP" is "CHESS.ZIP").
std::string listedNameOf(std::string_view record);

// A record without program information: `directoryText` padded with "." to 20 columns, then
// the name and size columns and the YYMMDD date of a listing line, then ":". An entry longer
// than 20 characters raises 5 (the dots would number less than none).
CatalogRecord makeRecord(const Text& directoryText, const Text& nameAndSize, const Text& dateText);

enum class HeadingForm { scan, merge };
// The catalog heading on the screen: empty line, title, column header of that form, rule.
void showCatalogHeading(HeadingForm form);
