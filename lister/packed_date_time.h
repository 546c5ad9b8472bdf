#pragma once
// Packing a local date and time into a PackedDateTime, and reading its fields back.
#include <cstdint>

#include "lister/list_entry.h"

namespace belkun {

struct LocalTime {
  int year = 1980;  // full year
  int month = 1;    // 1-12
  int day = 1;      // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Times before 1980-01-01 00:00:00 or after 2107-12-31 23:59:58 are clamped to those two
// stamps, never wrapped; seconds are kept in steps of two.
PackedDateTime packDateTime(const LocalTime& time);

// The fields as the stamp holds them, unchecked.
struct StampFields {
  int year;  // 1980-2107
  int month;
  int day;
  int hour;
  int minute;
};
StampFields unpackDateTime(PackedDateTime stamp);

}  // namespace belkun
