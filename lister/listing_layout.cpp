/*
 * Formats the filled entry table as one string. Each entry gets the same 13-column name field,
 * followed by size, date and time in the long form or by a short size in the wide form. The
 * helpers append to the caller's string, so the whole listing grows in a single buffer.
 */
#include "lister/listing_layout.h"

#include <algorithm>
#include <charconv>

#include "lister/packed_date_time.h"

namespace belkun {

namespace {

const char* const monthText[12] = {"01", "02", "03", "04", "05", "06",
                                   "07", "08", "09", "10", "11", "12"};

const char* const lineEnd = "\r\n";

// Appends a number right-aligned in `width` columns; a wider number takes the columns it
// needs.
void appendRightAligned(std::string& out, std::int64_t value, std::size_t width) {
  // Room for any 64-bit value, at most 20 characters with the sign; to_chars adds no terminating
  // zero, so the length comes from its end pointer.
  char digits[24];
  std::size_t length = static_cast<std::size_t>(
      std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  if (length < width) out.append(width - length, ' ');
  out.append(digits, length);
}

bool isDirectory(const ListEntry& entry) { return (entry.attr & directoryAttribute) != 0; }

void appendLongRest(std::string& line, const ListEntry& entry) {
  StampFields when = unpackDateTime(entry.stamp);
  if (isDirectory(entry)) {
    // Eight columns, the same as the size field, so the dates stay aligned.
    line += "<DIR>   ";
  } else {
    appendRightAligned(line, entry.size, 8);
  }
  appendRightAligned(line, when.day, 4);
  line += '-';
  // Month fields 0 and 13-15 have no text of their own; they show the number they hold.
  line += when.month >= 1 && when.month <= 12 ? monthText[when.month - 1]
                                              : zeroFill(static_cast<std::int16_t>(when.month), 2);
  line += '-';
  // Two digits of the year: 2024 is written as "24".
  line += zeroFill(static_cast<std::int16_t>(when.year % 100), 2);
  appendRightAligned(line, when.hour, 4);
  line += ':';
  line += zeroFill(static_cast<std::int16_t>(when.minute), 2);
}

void appendWideRest(std::string& line, const ListEntry& entry) {
  if (isDirectory(entry)) {
    line += " DIR";
    return;
  }
  // Rounds up to whole units of 1024 bytes: 1 and 1024 give 1k, 1025 gives 2k, and an empty file
  // 0k.
  appendRightAligned(line, (entry.size + 1023) >> 10, 3);
  line += 'k';
}

void appendNameField(std::string& line, const std::string& name) {
  std::size_t dot = name.find('.');
  std::string_view base = name;
  std::string_view extension;
  // A dot in front is no separator: "." and ".." stay whole in the base columns, where splitting
  // would leave the base empty.
  if (dot == std::string::npos || dot == 0) {
    base = base.substr(0, 8);
  } else {
    extension = base.substr(dot + 1, 3);
    base = base.substr(0, std::min<std::size_t>(dot, 8));
  }
  line += base;
  // The base has at most 8 characters and the extension at most 3, so neither count falls below 1
  // and a blank follows each.
  line.append(9 - base.size(), ' ');
  line += extension;
  line.append(4 - extension.size(), ' ');
}

}  // namespace

std::string zeroFill(std::int16_t value, std::int16_t width) {
  std::string text(width > 0 ? width : 0, '0');
  // Digits are taken from the low end, so 123 in width 2 stores 3, then 2, and the 1 is never
  // reached.
  for (int position = width - 1; position >= 0; --position) {
    text[position] = static_cast<char>('0' + value % 10);
    value = static_cast<std::int16_t>(value / 10);
  }
  return text;
}

std::string nameField(const std::string& name) {
  std::string field;
  appendNameField(field, name);
  return field;
}

std::string formatListing(ListingForm form) {
  if (entryCount == 0) return std::string("No matching files") + lineEnd;
  std::string out;
  // 38 columns plus CR and LF for a usual long line; a wider size only makes the string grow.
  out.reserve(static_cast<std::size_t>(entryCount) * 40);
  for (int i = 0; i < entryCount; ++i) {
    const ListEntry& entry = *entryTable[i];
    appendNameField(out, entry.name);
    if (form == ListingForm::longForm) {
      appendLongRest(out, entry);
      out += lineEnd;
    } else {
      appendWideRest(out, entry);
      // Entries 3, 7, 11 and so on close a row of four; the others are followed by three blanks.
      out += i % 4 == 3 ? lineEnd : "   ";
    }
  }
  return out;
}

}  // namespace belkun
