/*
 * Checks the in-place sorting of the shared entry table by name, size or time. Each test refills
 * the table first, sorts it and reads the names back in table order, so nothing carries over from
 * the test before.
 */
#include "lister/sort_entries.h"

#include <gtest/gtest.h>

#include "tests/unit/lister/lister_fixture.h"

using belkun::SortOrder;
using belkun_test::directoryEntry;
using belkun_test::fileEntry;
using belkun_test::fillTable;
using belkun_test::tableNames;

namespace {

TEST(SortEntries, ByNameIsByteOrderWithDotsFirst) {
  // A dot (0x2E) sorts before '0' (0x30), and \xC4 comes last only if bytes compare as unsigned.
  fillTable({fileEntry("ABC.TXT", 1), fileEntry("0ZERO", 1), directoryEntry(".."),
             fileEntry("AB.TXT", 1), directoryEntry("SUB"), directoryEntry("."), fileEntry("AB", 1),
             fileEntry("\xC4X", 1)});
  belkun::sortEntries(SortOrder::byName);
  EXPECT_EQ(tableNames(), ". .. 0ZERO AB AB.TXT ABC.TXT SUB \xC4X");
}

// Ties come out in the order this quicksort leaves them, which depends on the search order.
TEST(SortEntries, TiesKeepTheQuicksortOrder) {
  // The sort is not stable: four entries of size 5 come out as D E B A. Replacing the algorithm,
  // even with a stable one, would change this listing.
  fillTable({fileEntry("A", 5), fileEntry("B", 5), fileEntry("C", 1), fileEntry("D", 5),
             fileEntry("E", 5)});
  belkun::sortEntries(SortOrder::bySize);
  EXPECT_EQ(tableNames(), "C D E B A");

  fillTable({fileEntry("A", 0, 7), directoryEntry("B", 7), fileEntry("C", 0, 7)});
  belkun::sortEntries(SortOrder::byTime);
  EXPECT_EQ(tableNames(), "C B A");
}

TEST(SortEntries, BySizeSmallestFirstWithDirectoriesAmongEmptyFiles) {
  // 3000000000 exceeds the signed 32-bit maximum of 2147483647, so a size narrowed to that type
  // would turn negative and put BIG first.
  fillTable({fileEntry("BIG", 3000000000LL), fileEntry("ONE", 1), directoryEntry("DIR"),
             fileEntry("TWO", 2)});
  belkun::sortEntries(SortOrder::bySize);
  EXPECT_EQ(tableNames(), "DIR ONE TWO BIG");
}

TEST(SortEntries, ByTimeNewestFirstAndTopBitCountsNegative) {
  // Year field 64 means 1980 + 64 = 2044 and sets the top bit. Compared as signed, the stamp is
  // below even the one of 1980, so it lands last in newest-first order.
  const belkun::PackedDateTime year2044 = static_cast<belkun::PackedDateTime>(0x80210000u);
  fillTable({fileEntry("OLD", 0, 0x00210000), fileEntry("Y2044", 0, year2044),
             fileEntry("NEW", 0, 0x40210000)});
  belkun::sortEntries(SortOrder::byTime);
  EXPECT_EQ(tableNames(), "NEW OLD Y2044");
}

TEST(SortEntries, NoOrderOrTinyTablesStayAsTheyAre) {
  // B stands before A, and is also the larger, so sorting by either key would show.
  fillTable({fileEntry("B", 2), fileEntry("A", 1)});
  belkun::sortEntries(SortOrder::none);
  EXPECT_EQ(tableNames(), "B A");
  fillTable({fileEntry("B", 2)});
  belkun::sortEntries(SortOrder::byName);
  EXPECT_EQ(tableNames(), "B");
  fillTable({});
  belkun::sortEntries(SortOrder::byName);
  EXPECT_EQ(belkun::entryCount, 0);
}

TEST(SortEntries, MovesReferencesOnly) {
  fillTable({fileEntry("B", 2), fileEntry("A", 1)});
  // Comparing addresses proves that the entry itself changed slots; swapping contents would leave
  // the pointer in slot 1.
  const belkun::ListEntry* a = belkun::entryTable[1].get();
  belkun::sortEntries(SortOrder::byName);
  EXPECT_EQ(belkun::entryTable[0].get(), a);
}

}  // namespace
