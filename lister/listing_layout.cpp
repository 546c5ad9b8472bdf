#include "lister/listing_layout.h"

#include "lister/packed_date_time.h"

namespace belkun {

namespace {

const char* const monthText[12] = {"01", "02", "03", "04", "05", "06",
                                   "07", "08", "09", "10", "11", "12"};

const char* const lineEnd = "\r\n";

// A number right-aligned in `width` columns; a wider number takes the columns it needs.
std::string rightAligned(std::int64_t value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() >= width) return digits;
  return std::string(width - digits.size(), ' ') + digits;
}

bool isDirectory(const ListEntry& entry) { return (entry.attr & directoryAttribute) != 0; }

std::string longRest(const ListEntry& entry) {
  StampFields when = unpackDateTime(entry.stamp);
  std::string line = isDirectory(entry) ? "<DIR>   " : rightAligned(entry.size, 8);
  line += rightAligned(when.day, 4);
  line += '-';
  // Month fields 0 and 13-15 have no text of their own; they show the number they hold.
  line += when.month >= 1 && when.month <= 12 ? monthText[when.month - 1]
                                              : zeroFill(static_cast<std::int16_t>(when.month), 2);
  line += '-';
  line += zeroFill(static_cast<std::int16_t>(when.year % 100), 2);
  line += rightAligned(when.hour, 4);
  line += ':';
  line += zeroFill(static_cast<std::int16_t>(when.minute), 2);
  return line;
}

std::string wideRest(const ListEntry& entry) {
  if (isDirectory(entry)) return " DIR";
  return rightAligned((entry.size + 1023) >> 10, 3) + "k";
}

}  // namespace

std::string zeroFill(std::int16_t value, std::int16_t width) {
  std::string text(width > 0 ? width : 0, '0');
  for (int position = width - 1; position >= 0; --position) {
    text[position] = static_cast<char>('0' + value % 10);
    value = static_cast<std::int16_t>(value / 10);
  }
  return text;
}

std::string nameField(const std::string& name) {
  std::size_t dot = name.find('.');
  std::string base;
  std::string extension;
  if (dot == std::string::npos || dot == 0) {
    base = name.substr(0, 8);
  } else {
    base = name.substr(0, dot).substr(0, 8);
    extension = name.substr(dot + 1, 3);
  }
  return base + std::string(9 - base.size(), ' ') + extension +
         std::string(4 - extension.size(), ' ');
}

std::string formatListing(bool wideForm) {
  if (entryCount == 0) return std::string("No matching files") + lineEnd;
  std::string out;
  for (int i = 0; i < entryCount; ++i) {
    const ListEntry& entry = *entryTable[i];
    out += nameField(entry.name);
    if (!wideForm) {
      out += longRest(entry);
      out += lineEnd;
    } else {
      out += wideRest(entry);
      out += i % 4 == 3 ? lineEnd : "   ";
    }
  }
  return out;
}

}  // namespace belkun
