// The key table under many insertions and removals, checked against a plain map: removal moves
// later keys of a probe run back, and no key may get lost or found twice on the way.
#include "catalog/record_key_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

TEST(RecordKeyTable, FindsWhatItHoldsThroughGrowthAndRemovals) {
  // Keys alike but for a few characters, as catalogue keys are; some shorter, one empty.
  std::vector<std::string> keys{""};
  for (int n = 0; n < 3000; ++n) keys.push_back("GONE/..........F" + std::to_string(n * 7919 % 3001));
  for (int n = 0; n < 50; ++n) keys.push_back(std::to_string(n));
  const auto keyAt = [&keys](std::size_t position) { return std::string_view(keys[position]); };

  RecordKeyTable table;
  std::map<std::string, std::size_t> expected;
  for (std::size_t position = 0; position < keys.size(); ++position) {
    EXPECT_EQ(table.store(keys[position], position, StoredKey::keepsPosition, keyAt), std::nullopt);
    expected[keys[position]] = position;
  }
  // Every third key goes, then every third of those comes back at its place.
  for (std::size_t position = 0; position < keys.size(); position += 3) {
    EXPECT_EQ(table.erase(keys[position], keyAt), position);
    EXPECT_EQ(table.erase(keys[position], keyAt), std::nullopt);
    expected.erase(keys[position]);
  }
  for (std::size_t position = 0; position < keys.size(); position += 9) {
    EXPECT_EQ(table.store(keys[position], position, StoredKey::keepsPosition, keyAt), std::nullopt);
    expected[keys[position]] = position;
  }
  EXPECT_EQ(table.size(), expected.size());
  for (std::size_t position = 0; position < keys.size(); ++position) {
    const auto model = expected.find(keys[position]);
    const std::optional<std::size_t> wanted =
        model == expected.end() ? std::nullopt : std::optional<std::size_t>(model->second);
    EXPECT_EQ(table.find(keys[position], keyAt), wanted) << keys[position];
    if (wanted) {
      EXPECT_EQ(table.store(keys[position], 0, StoredKey::keepsPosition, keyAt), wanted);
      EXPECT_EQ(table.find(keys[position], keyAt), wanted);
    }
  }
  EXPECT_EQ(table.find("GONE/..........F3001", keyAt), std::nullopt);
  EXPECT_EQ(table.size(), expected.size());
}

}  // namespace
