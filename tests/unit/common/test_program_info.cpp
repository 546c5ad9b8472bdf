/*
 * Pins down two helpers: the command tail, made from the arguments after the program name, joined
 * by blanks and upper-cased, and the date text, held against the C library's rendering of the
 * local date.
 */
#include "common/program_info.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace {

struct TailCase {
  std::vector<const char*> argv;
  Text tail;
};

TEST(GetCommandTail, JoinedUpperCasedAndLeadingBlanksRemoved) {
  // An empty argument costs nothing at the front: "" and "/k" would join to " /k", and the leading
  // blank goes. A tab is not removed, and byte \x81 keeps its value.
  const TailCase cases[] = {
      {{"kolvar"}, ""},
      {{"kolvar", "/n"}, "/N"},
      {{"kolvar", "  /n"}, "/N"},
      {{"kolvar", "/N "}, "/N "},
      {{"kolvar", "/e", "x"}, "/E X"},
      {{"kolvar", "", "/k"}, "/K"},
      {{"kolvar", "\t/i"}, "\t/I"},
      {{"kolvar", "z\x81rich"}, "Z\x81RICH"},
  };
  for (const TailCase& row : cases) {
    EXPECT_EQ(GetCommandTail(static_cast<int>(row.argv.size()), row.argv.data()), row.tail);
  }
}

TEST(DateText, TodayAsMonthDayYear) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char expected[16];
  std::strftime(expected, sizeof expected, "%m-%d-%Y", &local);
  Text date = DateText();
  // Around midnight the day may have moved on between the two readings.
  if (date != expected) {
    now = std::time(nullptr);
    localtime_r(&now, &local);
    std::strftime(expected, sizeof expected, "%m-%d-%Y", &local);
  }
  EXPECT_EQ(date, expected);
  EXPECT_EQ(date.size(), 10u);
}

}  // namespace
