/*
 * Checks the packing of a local time into 32 bits and the unpacking back into fields. Packing
 * clamps times outside 1980 to 2107, while unpacking passes on whatever the bits hold.
 */
#include "lister/packed_date_time.h"

#include <gtest/gtest.h>

using belkun::LocalTime;
using belkun::packDateTime;

namespace {

TEST(PackDateTime, LayoutAndClamping) {
  // The year is stored as 1995 - 1980 = 15 and the seconds in steps of two, so 31 becomes 15.
  EXPECT_EQ(packDateTime(LocalTime{1995, 3, 5, 9, 7, 31}),
            static_cast<belkun::PackedDateTime>((15u << 25) | (3u << 21) | (5u << 16) | (9u << 11) |
                                                (7u << 5) | 15u));
  // Month 1 at bit 21 plus day 1 at bit 16; year and time are zero.
  const belkun::PackedDateTime earliest = 0x00210000;
  const belkun::PackedDateTime latest = static_cast<belkun::PackedDateTime>(0xFF9FBF7Du);
  EXPECT_EQ(packDateTime(LocalTime{1980, 1, 1, 0, 0, 0}), earliest);
  EXPECT_EQ(packDateTime(LocalTime{1979, 12, 31, 23, 59, 59}), earliest);
  EXPECT_EQ(packDateTime(LocalTime{1970, 1, 1, 0, 0, 0}), earliest);
  EXPECT_EQ(packDateTime(LocalTime{2107, 12, 31, 23, 59, 58}), latest);
  EXPECT_EQ(packDateTime(LocalTime{2107, 12, 31, 23, 59, 59}), latest);
  EXPECT_EQ(packDateTime(LocalTime{2200, 6, 1, 0, 0, 0}), latest);
}

TEST(UnpackDateTime, FieldsUnchecked) {
  belkun::StampFields fields =
      belkun::unpackDateTime(static_cast<belkun::PackedDateTime>(0xFF9FBF7Du));
  EXPECT_EQ(fields.year, 2107);
  EXPECT_EQ(fields.month, 12);
  EXPECT_EQ(fields.day, 31);
  EXPECT_EQ(fields.hour, 23);
  EXPECT_EQ(fields.minute, 59);
  // Month, day and hour have all their bits set, giving 15, 31 and 31 with no range check.
  fields = belkun::unpackDateTime(static_cast<belkun::PackedDateTime>(0x01FF0000u | (31u << 11)));
  EXPECT_EQ(fields.month, 15);
  EXPECT_EQ(fields.day, 31);
  EXPECT_EQ(fields.hour, 31);
}

}  // namespace
