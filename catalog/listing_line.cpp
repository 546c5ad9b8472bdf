#include "catalog/listing_line.h"

#include <string_view>

namespace {

constexpr long kEntryLineLength = 38;
constexpr long kSizeColumn = 14;
// Columns from the end of the size field to the end of the line: "  dd-mm-yy  hh:mm".
constexpr long kDateTimeWidth = 17;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isDigitOrBlank(char c) { return c == ' ' || isDigit(c); }

// Blanks, an optional "-", then at least one digit up to the end of the field.
enum class SizeField { invalid, fits, doesNotFit };

SizeField sizeField(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  bool negative = i < field.size() && field[i] == '-';
  if (negative) ++i;
  if (i == field.size()) return SizeField::invalid;
  for (; i < field.size(); ++i) {
    if (!isDigit(field[i])) return SizeField::invalid;
  }
  return negative || field.size() > 8 ? SizeField::doesNotFit : SizeField::fits;
}

// "  dd-mm-yy  hh:mm" with the day and hour blank-padded; the month is taken as the lister
// writes it, since it does not check the month of a stamp.
bool isDateTime(std::string_view t) {
  return t.size() == kDateTimeWidth && t[0] == ' ' && t[1] == ' ' && isDigitOrBlank(t[2]) &&
         isDigit(t[3]) && t[4] == '-' && t[7] == '-' && isDigit(t[8]) && isDigit(t[9]) &&
         t[10] == ' ' && t[11] == ' ' && isDigitOrBlank(t[12]) && isDigit(t[13]) &&
         t[14] == ':' && isDigit(t[15]) && isDigit(t[16]);
}

Text trimRight(Text text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

ListingLineKind listingLineKind(const Text& line) {
  long length = static_cast<long>(line.size());
  if (length == 0 || line[0] == ' ' || line[0] == '.') return ListingLineKind::skipped;
  if (length >= kSizeColumn && line[kSizeColumn - 1] == '<') return ListingLineKind::skipped;

  if (length < kEntryLineLength || line[8] != ' ' || line[12] != ' ') {
    return ListingLineKind::other;
  }
  long sizeWidth = length - kDateTimeWidth - (kSizeColumn - 1);
  const std::string_view columns = line;
  if (!isDateTime(columns.substr(length - kDateTimeWidth))) return ListingLineKind::other;
  switch (sizeField(columns.substr(kSizeColumn - 1, sizeWidth))) {
    case SizeField::fits: return ListingLineKind::entry;
    case SizeField::doesNotFit: return ListingLineKind::oversized;
    case SizeField::invalid: break;
  }
  return ListingLineKind::other;
}

// An entry line is 38 characters long: its columns are taken by their place.
Text listingDate(const Text& line) {
  const char dayTens = line[23] == ' ' ? '0' : line[23];
  return {line[29], line[30], line[26], line[27], dayTens, line[24]};
}

Text listingNameAndSize(const Text& line) {
  Text nameAndSize;
  nameAndSize.reserve(22);
  nameAndSize.append(line, 0, 8).append(1, '.').append(line, 9, 3).append(line, 13, 10);
  return nameAndSize;
}

Text listingFileName(const Text& line) {
  Text base = trimRight(LeftPart(line, 8));
  Text extension = trimRight(MiddlePart(line, 10, 3));
  return extension.empty() ? base : base + "." + extension;
}
