// The index of the old catalogue: every old line of a key, in catalogue order, found by the key
// of a scan record (its first 49 characters), and nothing for other keys.
#include "catalog/old_line_index.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

const Text kKeyA = Text(48, 'a') + ":";
const Text kKeyB = Text(48, 'b') + ":";

std::vector<long> matches(const OldLineIndex& index, const CatalogRecord& line) {
  std::vector<long> positions;
  for (long j = index.firstMatch(line); j != OldLineIndex::kNone; j = index.nextMatch(j)) {
    positions.push_back(j);
  }
  return positions;
}

TEST(OldLineIndex, GivesEveryLineOfAKeyInOrder) {
  const std::vector<CatalogRecord> oldText{kKeyA + "first", kKeyB, kKeyA, "", kKeyA + "last",
                                           "short", ""};
  const std::vector<std::string_view> oldLines(oldText.begin(), oldText.end());
  // The scan records: a key twice, keys that no old line has, and the empty entry at the end.
  const std::vector<CatalogRecord> records{kKeyB, kKeyA, "short", kKeyA + "typed", "shor",
                                           Text(48, 'c') + ":", ""};
  OldLineIndex index(records, oldLines);
  EXPECT_EQ(matches(index, kKeyA), (std::vector<long>{0, 2, 4}));
  EXPECT_EQ(matches(index, kKeyA + "whatever info"), (std::vector<long>{0, 2, 4}));
  EXPECT_EQ(matches(index, kKeyB), (std::vector<long>{1}));
  // The empty entry after the scan records meets the empty old lines.
  EXPECT_EQ(matches(index, ""), (std::vector<long>{3, 6}));
  EXPECT_EQ(matches(index, "short"), (std::vector<long>{5}));
  EXPECT_EQ(matches(index, "shor"), std::vector<long>{});
  EXPECT_EQ(matches(index, Text(48, 'c') + ":"), std::vector<long>{});
  // A key none of the records has finds nothing, even one of the old lines; the lines that
  // match a record are those of its key alone.
  const std::vector<CatalogRecord> recordB{kKeyB};
  const OldLineIndex onlyB(recordB, oldLines);
  EXPECT_EQ(matches(onlyB, kKeyA), std::vector<long>{});
  for (long j = 0; j < static_cast<long>(oldLines.size()); ++j) {
    EXPECT_EQ(onlyB.matchesARecord(j), j == 1) << j;
    EXPECT_TRUE(index.matchesARecord(j)) << j;
  }
}

}  // namespace
