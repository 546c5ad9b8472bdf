// The archive of texts: one line per key, the newest text winning, lines without information
// passed over, a forgotten key gone, the order of keeping kept.
#include "catalog/text_archive.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

const Text kKeyA = Text(48, 'a') + ":";
const Text kKeyB = Text(48, 'b') + ":";
const Text kKeyC = Text(48, 'c') + ":";

std::vector<CatalogRecord> linesOf(const TextArchive& archive) {
  const auto lines = archive.lines();
  return {lines.begin(), lines.end()};
}

// The archive holds views: the lines stay here.
const std::vector<CatalogRecord> kArchived{kKeyA + "old", kKeyB, "", kKeyC + "see",
                                           kKeyA + "newer"};
const CatalogRecord kLeavingB = kKeyB + "bee";
const CatalogRecord kLeavingC = kKeyC + "sea";

TEST(TextArchive, KeepsOneLinePerKeyTheNewestWinning) {
  TextArchive archive(std::vector<std::string_view>(kArchived.begin(), kArchived.end()));
  EXPECT_EQ(linesOf(archive), (std::vector<CatalogRecord>{kKeyC + "see", kKeyA + "newer"}));
  // Found at its place among the lines given.
  EXPECT_EQ(archive.find(kKeyA + "any info"), 4U);
  EXPECT_EQ(archive.find(kKeyC), 3U);
  EXPECT_FALSE(archive.find(kKeyB));

  archive.keep(kLeavingB);
  archive.keep(kLeavingC);
  archive.forget(kKeyA);
  archive.forget(kKeyA);  // twice does no harm
  EXPECT_EQ(linesOf(archive), (std::vector<CatalogRecord>{kKeyB + "bee", kKeyC + "sea"}));
  archive.forget(kKeyB);
  archive.forget(kKeyC);
  EXPECT_TRUE(archive.empty());
  EXPECT_TRUE(TextArchive().empty());
}

}  // namespace
