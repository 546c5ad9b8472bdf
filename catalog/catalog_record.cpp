/*
 * Builds catalogue lines from fixed columns, checks them and takes names out of them again.
 * Columns count from 1 while string positions count from 0, so each access by column number
 * subtracts one.
 */
#include "catalog/catalog_record.h"

#include "common/print.h"

namespace {

const char* const kScanHeader =
    "-Directory----------Filename--------Byte-YYMMDD-------------------------------";
const char* const kMergeHeader =
    "-Directory----------Filename--------Byte-YYMMDD--Programinformation------------";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool isRecordWithText(std::string_view line) {
  if (!hasProgramInfo(line)) return false;
  // Safe for columns up to 49 only because the line was found longer than that above.
  const auto at = [line](long column) { return line[static_cast<size_t>(column - 1)]; };
  if (at(29) != '.' || at(41) != ' ' || at(42) != ' ' || at(kRecordKeyLength) != ':') {
    return false;
  }
  for (long column = kRecordDateColumn; column < kRecordKeyLength; ++column) {
    if (!isDigit(at(column))) return false;
  }
  // Blanks, then at least one digit.
  long column = kRecordSizeColumn;
  const long sizeEnd = kRecordSizeColumn + kRecordSizeWidth;
  while (column < sizeEnd - 1 && at(column) == ' ') ++column;
  // The blanks stop at the last size column at the latest, so a wholly blank size fails here, as
  // does a blank between digits: "    1234" passes, "   12 34" does not.
  for (; column < sizeEnd; ++column) {
    if (!isDigit(at(column))) return false;
  }
  return true;
}

Text directoryColumns(std::string_view directoryText) {
  // Without this test the unsigned subtraction below would wrap to a huge count of dots.
  if (static_cast<long>(directoryText.size()) > kDirectoryColumns) return "";
  return Text(directoryText) + Text(kDirectoryColumns - directoryText.size(), '.');
}

std::string listedNameOf(std::string_view record) {
  const auto trimmed = [record](std::size_t start, std::size_t width) {
    // The start is held to the record's length, so a short record yields an empty part where
    // substr would throw.
    std::string_view part = record.substr(std::min(start, record.size()), width);
    while (part.ends_with(' ')) part.remove_suffix(1);
    return std::string(part);
  };
  const std::string base = trimmed(kDirectoryColumns, 8);
  // The 9 skips the eight name columns and the dot in column 29.
  const std::string extension = trimmed(kDirectoryColumns + 9, 3);
  return extension.empty() ? base : base + "." + extension;
}

CatalogRecord makeRecord(const Text& directoryText, const Text& nameAndSize,
                         const Text& dateText) {
  // "GAMES\" has 6 characters and gets 14 dots.
  const long dots = kDirectoryColumns - static_cast<long>(directoryText.size());
  // Made in place, not by joining four temporaries: this runs for each file of a scan.
  CatalogRecord record;
  // Directory text and dots together fill the 20 columns; the 1 is for the colon.
  record.reserve(kDirectoryColumns + nameAndSize.size() + dateText.size() + 1);
  record.append(directoryText).append(RepeatChar(dots, '.'));
  record.append(nameAndSize).append(dateText).push_back(':');
  return record;
}

void showCatalogHeading(HeadingForm form) {
  WriteText("");
  WriteText("    Make ZORB#.DAT for prg ZORB Version 06* catalogue of the BBS file area");
  WriteText(form == HeadingForm::scan ? kScanHeader : kMergeHeader);
  WriteText(RepeatChar(79, kSingleLine));
}
