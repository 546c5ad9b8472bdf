// The archive of texts: one line per key, the newest text winning, lines without information
// passed over, a forgotten key gone, the order of keeping kept.
#include "catalog/text_archive.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const Text kKeyA = Text(48, 'a') + ":";
const Text kKeyB = Text(48, 'b') + ":";
const Text kKeyC = Text(48, 'c') + ":";

std::vector<CatalogRecord> linesOf(const TextArchive& archive) {
  const auto lines = archive.lines();
  return {lines.begin(), lines.end()};
}

TEST(TextArchive, KeepsOneLinePerKeyTheNewestWinning) {
  TextArchive archive({kKeyA + "old", kKeyB, "", kKeyC + "see", kKeyA + "newer"});
  EXPECT_EQ(linesOf(archive), (std::vector<CatalogRecord>{kKeyC + "see", kKeyA + "newer"}));
  ASSERT_NE(archive.find(kKeyA), nullptr);
  EXPECT_EQ(*archive.find(kKeyA + "any info"), kKeyA + "newer");
  EXPECT_EQ(archive.find(kKeyB), nullptr);

  archive.keep(kKeyB + "bee");
  archive.keep(kKeyC + "sea");
  archive.forget(kKeyA);
  archive.forget(kKeyA);  // twice does no harm
  EXPECT_EQ(linesOf(archive), (std::vector<CatalogRecord>{kKeyB + "bee", kKeyC + "sea"}));
  archive.forget(kKeyB);
  archive.forget(kKeyC);
  EXPECT_TRUE(archive.empty());
  EXPECT_TRUE(TextArchive().empty());
}

}  // namespace
