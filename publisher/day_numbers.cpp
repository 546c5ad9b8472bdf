/*
 * Turns dates of two-digit parts into single numbers, so that the age of a catalogue line is a
 * plain subtraction. Today's date and the line dates both go through dayNumber, which is what
 * makes them comparable.
 */
#include "publisher/day_numbers.h"

#include <array>

#include "common/data_files.h"

namespace {

constexpr std::array<double, 12> kMonthOffsets = {0,   31,  59,  90,  120, 151,
                                                  181, 212, 243, 273, 304, 334};

}  // namespace

double monthOffset(double month) {
  for (int index = 0; index < 12; ++index) {
    if (month == index + 1) return kMonthOffsets[index];
  }
  return month;
}

// For 96, 03, 01 the sum is 96 * 365 + 59 + 1 + 1 = 35101.
Number dayNumber(const Text& yearText, const Text& monthText, const Text& dayText) {
  Number year = ToSingle(ParseNumber(yearText));
  Number leapDay = year == 96 ? 1 : 0;
  // Year 05 counts as 105 and so stays after 99.
  if (year < 50) year = ToSingle(year + 100.0);
  Number day = ToSingle(ParseNumber(dayText));
  Number offset = ToSingle(monthOffset(ToSingle(ParseNumber(monthText))));
  Number total = ToSingle(double(year) * 365);
  total = ToSingle(double(total) + offset);
  total = ToSingle(double(total) + leapDay);
  return ToSingle(double(total) + day);
}

Today computeToday(const Text& dateText) {
  Text yearText = RightPart(dateText, 2);
  Text monthText = LeftPart(dateText, 2);
  Text dayText = MiddlePart(dateText, 4, 2);
  return Today{yearText + monthText + dayText, dayNumber(yearText, monthText, dayText)};
}

Number lineDay(const Text& line) {
  return dayNumber(MiddlePart(line, kRecordDateColumn, 2), MiddlePart(line, kRecordDateColumn + 2, 2),
                   MiddlePart(line, kRecordDateColumn + 4, 2));
}

bool isNewLine(const Text& line, Number todayDay, const Text& daysText) {
  // The limit itself is not new: with today 35101 and 7 days, 35094 is out and 35095 is in.
  return double(todayDay) - ParseNumber(daysText) < double(lineDay(line));
}
