/*
 * Checks the text of a listing character by character: the long form with one line per entry and
 * the wide form with four entries to a row. formatListing is given only the form and takes the
 * entries from the global table, so each test calls fillTable first. Nothing is read from disk.
 */
#include "lister/listing_layout.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"
#include "tests/unit/lister/lister_fixture.h"

using belkun::formatListing;
using belkun::ListingForm;
using belkun::LocalTime;
using belkun::packDateTime;
using belkun_test::directoryEntry;
using belkun_test::fileEntry;
using belkun_test::fillTable;
using testing_support::crlf;

namespace {

TEST(ZeroFill, FillsAndDropsFromTheLeft) {
  EXPECT_EQ(belkun::zeroFill(5, 2), "05");
  EXPECT_EQ(belkun::zeroFill(0, 2), "00");
  EXPECT_EQ(belkun::zeroFill(99, 2), "99");
  // A number too long for the width keeps its last digits.
  EXPECT_EQ(belkun::zeroFill(123, 2), "23");
}

// Printed with the day first, as 5-03-95 and 9:07: day and hour are padded with a space, month and
// minute with a zero.
const belkun::PackedDateTime march1995 = packDateTime(LocalTime{1995, 3, 5, 9, 7, 0});

struct LongCase {
  const char* what;
  belkun::ListEntry entry;
  const char* line;
};

TEST(LongForm, EveryColumn) {
  // The size is right-aligned in eight places, and a longer one pushes the date to the right
  // instead of being cut. The last two stamps are put together from bits to show that fields are
  // printed unchecked: 0x003F in the upper half is year 0, month 1, day 31, shown as 31-01-80, and
  // the lower half holds hour 31 and minute 63.
  const LongCase cases[] = {
      {"worked example", fileEntry("README.TXT", 1234, march1995),
       "README   TXT     1234   5-03-95   9:07"},
      {"dot entry", directoryEntry(".", march1995), ".            <DIR>      5-03-95   9:07"},
      {"dot dot entry", directoryEntry("..", march1995), "..           <DIR>      5-03-95   9:07"},
      {"eight-character base", fileEntry("MAKEFILE", 1, march1995),
       "MAKEFILE            1   5-03-95   9:07"},
      {"one-character parts", fileEntry("A.B", 1, march1995),
       "A        B          1   5-03-95   9:07"},
      {"empty file", fileEntry("E.DAT", 0, march1995), "E        DAT        0   5-03-95   9:07"},
      {"two-digit day", fileEntry("D", 9, packDateTime(LocalTime{1999, 12, 15, 23, 59, 0})),
       "D                   9  15-12-99  23:59"},
      {"year 2000, midnight", fileEntry("D", 9, packDateTime(LocalTime{2000, 1, 1, 0, 0, 0})),
       "D                   9   1-01-00   0:00"},
      {"year 2007", fileEntry("D", 9, packDateTime(LocalTime{2007, 6, 30, 12, 30, 0})),
       "D                   9  30-06-07  12:30"},
      {"eight-digit size", fileEntry("BIG", 99999999, march1995),
       "BIG          99999999   5-03-95   9:07"},
      {"nine-digit size widens", fileEntry("BIG", 100000000, march1995),
       "BIG          100000000   5-03-95   9:07"},
      {"size beyond 32 bits", fileEntry("HUGE.ISO", 5000000000LL, march1995),
       "HUGE     ISO 5000000000   5-03-95   9:07"},
      {"unchecked fields",
       fileEntry("X", 1, static_cast<belkun::PackedDateTime>(0x003F0000 | (31 << 11) | (63 << 5))),
       "X                   1  31-01-80  31:63"},
      {"month 0 shows its number",
       fileEntry("X", 1, static_cast<belkun::PackedDateTime>(0x00010000)),
       "X                   1   1-00-80   0:00"},
  };
  for (const LongCase& c : cases) {
    fillTable({c.entry});
    EXPECT_EQ(formatListing(ListingForm::longForm), crlf({c.line})) << c.what;
  }
}

TEST(LongForm, LinesFollowTheTable) {
  // Deliberately out of order: formatting keeps the table's order, and sorting is a separate step.
  fillTable({fileEntry("B", 1, march1995), fileEntry("A", 2, march1995)});
  EXPECT_EQ(formatListing(ListingForm::longForm), crlf({"B                   1   5-03-95   9:07",
                                                "A                   2   5-03-95   9:07"}));
}

TEST(Listing, NoEntries) {
  fillTable({});
  EXPECT_EQ(formatListing(ListingForm::longForm), "No matching files\r\n");
  EXPECT_EQ(formatListing(ListingForm::wideForm), "No matching files\r\n");
}

TEST(WideForm, SizesInKilobytes) {
  // Sizes round up to whole kilobytes: 1024 bytes are 1k and 1025 are 2k. 999 * 1024 = 1022976 is
  // the last size that fits three digits; one byte more gives 1000k and widens the column.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "  0k"},
      {1, "  1k"},
      {1024, "  1k"},
      {1025, "  2k"},
      {1022976, "999k"},
      {1022977, "1000k"},
      {3LL << 40, "3221225472k"},
  };
  for (const auto& [size, text] : cases) {
    fillTable({fileEntry("F.TXT", size)});
    // A single entry leaves its row open, so it ends in the three spaces between columns and has
    // no line end.
    EXPECT_EQ(formatListing(ListingForm::wideForm), std::string("F        TXT ") + text + "   ")
        << size;
  }
}

TEST(WideForm, RowsOfFourAndAnOpenLastRow) {
  const std::string dir = ".             DIR   ";
  const std::string file = "F        TXT   1k   ";
  // The fourth entry of a row has the line end in place of the three spaces.
  const std::string rowEnd = "F        TXT   1k\r\n";
  fillTable(
      {directoryEntry("."), fileEntry("F.TXT", 1), fileEntry("F.TXT", 1), fileEntry("F.TXT", 1)});
  std::string fourEntries = formatListing(ListingForm::wideForm);
  EXPECT_EQ(fourEntries, dir + file + file + rowEnd);
  // Three entries of 20 characters and a last one of 17 make 77, and the line end adds two.
  EXPECT_EQ(fourEntries.size(), 77u + 2u);

  fillTable({fileEntry("F.TXT", 1), fileEntry("F.TXT", 1), fileEntry("F.TXT", 1),
             fileEntry("F.TXT", 1), directoryEntry(".")});
  // The fifth entry starts a second row, which stays open.
  EXPECT_EQ(formatListing(ListingForm::wideForm), file + file + file + rowEnd + dir);

  fillTable({fileEntry("F.TXT", 1), fileEntry("F.TXT", 1), fileEntry("F.TXT", 1),
             fileEntry("F.TXT", 1), fileEntry("F.TXT", 1), fileEntry("F.TXT", 1),
             fileEntry("F.TXT", 1), fileEntry("F.TXT", 1)});
  // Eight entries fill two rows exactly, and nothing follows the second line end.
  EXPECT_EQ(formatListing(ListingForm::wideForm),
            file + file + file + rowEnd + file + file + file + rowEnd);
}

}  // namespace
