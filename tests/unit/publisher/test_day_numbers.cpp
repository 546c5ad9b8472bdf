// The publisher's own day count, with "today" passed in as a date text.
#include <gtest/gtest.h>

#include "publisher/day_numbers.h"

namespace {

// A catalogue line whose date columns 43-48 hold `date`.
Text lineDated(const Text& date) {
  // The text before the date must stay 42 characters long: 20 for the directory, 12 for the file
  // name, 8 for the size and 2 blanks. Another length would move the date out of its columns.
  return "GAMES\\..............TETRIS  .EXE   12345  " + date + ":Falling blocks";
}

Number dayOf(const Text& yymmdd) {
  return dayNumber(yymmdd.substr(0, 2), yymmdd.substr(2, 2), yymmdd.substr(4, 2));
}

TEST(DayNumbers, MonthOffsetsAndOtherMonthValues) {
  // Offsets are those of a year without a leap day. A value outside the twelve months, or between
  // two of them, comes back unchanged, so 13 gives 13 and 2.5 gives 2.5.
  struct {
    double month, offset;
  } cases[] = {{1, 0},    {2, 31},   {3, 59},   {7, 181}, {8, 212}, {12, 334},
               {0, 0},    {13, 13},  {-2, -2},  {2.5, 2.5}};
  for (const auto& c : cases) EXPECT_EQ(monthOffset(c.month), c.offset) << c.month;
}

TEST(DayNumbers, TodayFromTheDateText) {
  // Two-digit years below 50 count from 100, so 2049 is year 149, while 2050 falls back to 50. The
  // extra 1 for 1996 is there in February already, before the 29th.
  struct {
    Text dateText, listDate;
    Number day;
  } cases[] = {
      {"08-15-1995", "950815", 95 * 365 + 212 + 15},
      {"01-05-2001", "010105", 101 * 365 + 5},
      {"02-10-1996", "960210", 96 * 365 + 31 + 1 + 10},
      {"12-31-2049", "491231", 149 * 365 + 334 + 31},
      {"01-01-2050", "500101", 50 * 365 + 1},
  };
  for (const auto& c : cases) {
    Today today = computeToday(c.dateText);
    EXPECT_EQ(today.listDate, c.listDate) << c.dateText;
    EXPECT_EQ(today.dayNumber, c.day) << c.dateText;
  }
}

TEST(DayNumbers, StepsAcrossMonthYearAndCentury) {
  // For 951231 the count is 95 * 365 + 334 + 31 = 96 * 365, and 960101 is 96 * 365 + 1 + 1, hence
  // the step of 2. The extra day is used up a year later, where the step is 0.
  struct {
    Text earlier, later;
    Number step;
  } cases[] = {
      {"950731", "950801", 1},  // 212 and 213 within the year
      {"950228", "950301", 1},
      {"951231", "960101", 2},  // the year 96 counts one day more from its first day on
      {"961231", "970101", 0},
      {"991231", "000101", 1},  // the century rule keeps the order
      {"960229", "960301", 0},  // day values are not checked against the month
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dayOf(c.later) - dayOf(c.earlier), c.step) << c.earlier << " " << c.later;
  }
}

TEST(DayNumbers, LineDayOfShortAndOddLines) {
  // A line too short for the date columns, or with letters in them, counts as 31 December 1999.
  // Month 13 is still computed, with its own value as the offset.
  const Number endOf99 = dayOf("991231");
  EXPECT_EQ(endOf99, 100 * 365);
  EXPECT_EQ(lineDay("EMPTY\\..............No match.ingfile:"), endOf99);
  EXPECT_EQ(lineDay(""), endOf99);
  EXPECT_EQ(lineDay(lineDated("ABCDEF")), endOf99);
  EXPECT_EQ(lineDay(lineDated("951315")), 95 * 365 + 13 + 15);
  EXPECT_EQ(lineDay(lineDated("950815")), dayOf("950815"));
}

TEST(DayNumbers, NewLinesAreYoungerThanTheNumberOfDays) {
  const Number today = computeToday("08-15-1995").dayNumber;
  struct {
    Text line, days;
    bool isNew;
  } cases[] = {
      {lineDated("950815"), "7", true},
      {lineDated("950809"), "7", true},
      {lineDated("950808"), "7", false},
      {lineDated("960101"), "7", true},  // after today
      {lineDated("950813"), "2.5", true},
      {lineDated("950812"), "2.5", false},
      {lineDated("950809"), "7 days", true},
      {"EMPTY\\..............No match.ingfile:", "1", true},
  };
  // The age must be below the number of days: on 15 August, 950809 is 6 days old and new for "7",
  // 950808 is 7 days old and not.
  for (const auto& c : cases) {
    EXPECT_EQ(isNewLine(c.line, today, c.days), c.isNew) << c.line << " / " << c.days;
  }
  // An undated line stops being new once today passes 1999: on the first day of 2000 its age is no
  // longer below 1.
  const Number in2000 = computeToday("01-01-2000").dayNumber;
  EXPECT_FALSE(isNewLine("EMPTY\\..............No match.ingfile:", in2000, "1"));
}

}  // namespace
