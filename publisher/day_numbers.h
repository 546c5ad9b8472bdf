#pragma once
// The publisher's own day count: year times 365, a fixed offset per month, the day, and one
// more day in the year 96 only. Two-digit years below 50 belong to the next century. Day values
// are never checked against the month's length; a month value outside 1-12 is its own offset.
#include "common/number.h"
#include "common/text.h"

struct Today {
  Text listDate;  // YYMMDD, the characters of the date text
  Number dayNumber;
};

// Days before the first of `month` in a 365-day year for 1-12; any other value unchanged.
double monthOffset(double month);
// The day number of the two-character year, month and day texts.
Number dayNumber(const Text& yearText, const Text& monthText, const Text& dayText);
// Today's list date and day number from a date text "MM-DD-YYYY".
Today computeToday(const Text& dateText);
// The day number of a catalogue line's date columns 43-48 (missing columns count as 0).
Number lineDay(const Text& line);
// A line is new when it is less than `daysText` days older than `todayDay` (or newer).
bool isNewLine(const Text& line, Number todayDay, const Text& daysText);
