#include "catalog/listing_line.h"

namespace {

constexpr long kEntryLineLength = 38;
constexpr long kSizeColumn = 14;
// Columns from the end of the size field to the end of the line: "  dd-mm-yy  hh:mm".
constexpr long kDateTimeWidth = 17;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isDigitOrBlank(char c) { return c == ' ' || isDigit(c); }

// Blanks, an optional "-", then at least one digit up to the end of the field.
enum class SizeField { invalid, fits, doesNotFit };

SizeField sizeField(const Text& field) {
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
bool isDateTime(const Text& t) {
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
  if (LeftPart(line, 1) == " ") return ListingLineKind::skipped;
  if (LeftPart(line, 1) == ".") return ListingLineKind::skipped;
  if (MiddlePart(line, kSizeColumn, 1) == "<") return ListingLineKind::skipped;
  if (line.empty()) return ListingLineKind::skipped;

  long length = static_cast<long>(line.size());
  if (length < kEntryLineLength || line[8] != ' ' || line[12] != ' ') {
    return ListingLineKind::other;
  }
  long sizeWidth = length - kDateTimeWidth - (kSizeColumn - 1);
  if (!isDateTime(RightPart(line, kDateTimeWidth))) return ListingLineKind::other;
  switch (sizeField(MiddlePart(line, kSizeColumn, sizeWidth))) {
    case SizeField::fits: return ListingLineKind::entry;
    case SizeField::doesNotFit: return ListingLineKind::oversized;
    case SizeField::invalid: break;
  }
  return ListingLineKind::other;
}

Text listingDate(const Text& line) {
  Text dayMonthYear = MiddlePart(line, 24, 9);
  Text date = MiddlePart(dayMonthYear, 1, 2) + MiddlePart(dayMonthYear, 4, 2) +
              MiddlePart(dayMonthYear, 7, 2);
  if (LeftPart(date, 1) == " ") date = "0" + RightPart(date, 5);
  return RightPart(date, 2) + MiddlePart(date, 3, 2) + LeftPart(date, 2);
}

Text listingNameAndSize(const Text& line) {
  Text joined = LeftPart(line, 12) + MiddlePart(line, kSizeColumn, 10);
  return LeftPart(joined, 8) + "." + RightPart(joined, static_cast<long>(joined.size()) - 9);
}

Text listingFileName(const Text& line) {
  Text base = trimRight(LeftPart(line, 8));
  Text extension = trimRight(MiddlePart(line, 10, 3));
  return extension.empty() ? base : base + "." + extension;
}
