// The column steps that turn one line of the lister's long form into a record, and the test
// which lines are entry lines at all.
#include "catalog/listing_line.h"

#include <gtest/gtest.h>

#include "catalog/catalog_record.h"

namespace {

struct LineCase {
  const char* line;
  ListingLineKind kind;
  const char* record;  // the record made in directory GAMES\, for entry lines
};

const LineCase kCases[] = {
    {"README   TXT     1234  14-09-95  13:07", ListingLineKind::entry,
     "GAMES\\..............README  .TXT    1234  950914:"},
    // Days 1-9 get their leading zero; day 31, hour 0 and minute 0 keep the layout.
    {"A        B          0   5-03-99   0:00", ListingLineKind::entry,
     "GAMES\\..............A       .B         0  990305:"},
    {"MAKEFILE         1024  31-12-00  23:59", ListingLineKind::entry,
     "GAMES\\..............MAKEFILE.       1024  001231:"},
    {"BIG      ZIP 99999999   1-01-07   9:05", ListingLineKind::entry,
     "GAMES\\..............BIG     .ZIP99999999  070101:"},
    // The lister does not check the month of a stamp; its columns are taken as they stand.
    {"ODD      DAT       12  10-?0-95  10:10", ListingLineKind::entry,
     "GAMES\\..............ODD     .DAT      12  95?010:"},
    {"", ListingLineKind::skipped, nullptr},
    {".            <DIR>      1-01-95  10:00", ListingLineKind::skipped, nullptr},
    {"..           <DIR>      1-01-95  10:00", ListingLineKind::skipped, nullptr},
    {"SUB          <DIR>     14-09-95  13:07", ListingLineKind::skipped, nullptr},
    {" LEADING BLANK", ListingLineKind::skipped, nullptr},
    {"No matching files", ListingLineKind::other, nullptr},
    {"Invalid option", ListingLineKind::other, nullptr},
    {"README   TXT     1234  14-09-95  13:0", ListingLineKind::other, nullptr},
    {"README   TXT     1234  14-09-95  13:070", ListingLineKind::other, nullptr},
    {"README   TXT    12 34  14-09-95  13:07", ListingLineKind::other, nullptr},
    {"README   TXT         14-09-95  13:07  ", ListingLineKind::other, nullptr},
    {"READMExxxTXT     1234  14-09-95  13:07", ListingLineKind::other, nullptr},
    // 100,000,000 bytes and more widen the size field and shift every later column.
    {"HUGE     ISO 100000000  14-09-95  13:07", ListingLineKind::oversized, nullptr},
    {"HUGE     ISO 2147483647  14-09-95  13:07", ListingLineKind::oversized, nullptr},
    {"NEG      ISO       -1  14-09-95  13:07", ListingLineKind::oversized, nullptr},
};

TEST(ListingLine, KindAndRecordOfEachLine) {
  for (const LineCase& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(listingLineKind(c.line), c.kind);
    if (c.record != nullptr) {
      EXPECT_EQ(makeRecord("GAMES\\", listingNameAndSize(c.line), listingDate(c.line)), c.record);
    }
  }
}

TEST(ListingLine, FileNameForMessages) {
  EXPECT_EQ(listingFileName("HUGE     ISO 100000000  14-09-95  13:07"), "HUGE.ISO");
  EXPECT_EQ(listingFileName("MAKEFILE     100000000  14-09-95  13:07"), "MAKEFILE");
}

}  // namespace
