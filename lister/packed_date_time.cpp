/*
 * Converts between calendar fields and a 32-bit stamp, clamping times outside the packed range to
 * its nearest end.
 */
#include "lister/packed_date_time.h"

#include <tuple>

namespace belkun {

namespace {

constexpr LocalTime earliest{1980, 1, 1, 0, 0, 0};
// The year has 7 bits, 1980 + 127 = 2107, and seconds are kept in steps of two, hence 58.
constexpr LocalTime latest{2107, 12, 31, 23, 59, 58};

auto ordered(const LocalTime& t) {
  return std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

}  // namespace

PackedDateTime packDateTime(const LocalTime& time) {
  LocalTime t = time;
  // Clamping comes before the shifts, since a year before 1980 would turn into a huge unsigned
  // number.
  if (ordered(t) < ordered(earliest)) t = earliest;
  if (ordered(latest) < ordered(t)) t = latest;
  // 15 March 2024 gives 44 << 9 | 3 << 5 | 15 = 22639.
  std::uint32_t date = (static_cast<std::uint32_t>(t.year - 1980) << 9) |
                       (static_cast<std::uint32_t>(t.month) << 5) |
                       static_cast<std::uint32_t>(t.day);
  std::uint32_t clock = (static_cast<std::uint32_t>(t.hour) << 11) |
                        (static_cast<std::uint32_t>(t.minute) << 5) |
                        static_cast<std::uint32_t>(t.second / 2);
  return static_cast<PackedDateTime>((date << 16) | (clock & 0xFFFF));
}

StampFields unpackDateTime(PackedDateTime stamp) {
  // Stamps from 2044 on have the top bit set and are negative; unsigned shifts keep the sign out
  // of the year.
  std::uint32_t bits = static_cast<std::uint32_t>(stamp);
  std::uint32_t date = bits >> 16;
  std::uint32_t clock = bits & 0xFFFF;
  return StampFields{static_cast<int>(date >> 9) + 1980, static_cast<int>((date >> 5) & 15),
                     static_cast<int>(date & 31), static_cast<int>(clock >> 11),
                     static_cast<int>((clock >> 5) & 63)};
}

}  // namespace belkun
