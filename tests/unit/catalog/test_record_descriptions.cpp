// The descriptions of a run's records over the hostile file area: every planted description
// file and archive gives its text when it lies beneath the file area (or beneath a directory
// the operator linked in) and nothing when a link leads out.
#include "catalog/record_descriptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "catalog/file_id_diz.h"
#include "tests/support/hostile_area.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::HostileDescription;
using testing_support::hostileDescriptions;

// A record of the scan for the file listed as `listedName` in the directory `entry`.
CatalogRecord recordOf(const Text& entry, const std::string& listedName) {
  const std::size_t dot = listedName.find('.');
  Text base = listedName.substr(0, dot);
  Text extension = dot == std::string::npos ? "" : listedName.substr(dot + 1);
  base.resize(8, ' ');
  extension.resize(3, ' ');
  return directoryColumns(entry) + base + "." + extension + "       5  270103:";
}

// ZORB.CNF over the planted area, with every directory of the table once.
std::vector<Text> directoryListOf(const std::string& root) {
  std::vector<Text> lines{"reserved", root + "/files/"};
  for (const HostileDescription& row : hostileDescriptions()) {
    if (std::find(lines.begin() + 2, lines.end(), row.entry) == lines.end()) {
      lines.push_back(row.entry);
    }
  }
  return lines;
}

std::optional<Text> expectedText(const HostileDescription& row) {
  if (row.text == nullptr || (row.fromArchive && !readsArchives())) return std::nullopt;
  return Text(row.text);
}

TEST(RecordDescriptions, OnlyFromBeneathTheFileArea) {
  testing_support::TempDir root;
  testing_support::plantHostileDescriptions(root.path());
  RecordDescriptions descriptions(directoryEntries(directoryListOf(root.path())));
  for (const HostileDescription& row : hostileDescriptions()) {
    EXPECT_EQ(descriptions.describe(recordOf(row.entry, row.file)), expectedText(row)) << row.what;
  }
}

// The prefix names no directory: each directory is a tree of its own, so a link to a sibling
// directory leads out of it.
TEST(RecordDescriptions, WithoutAFileAreaEachDirectoryIsItsOwnTree) {
  testing_support::TempDir root;
  testing_support::plantHostileDescriptions(root.path());
  const testing_support::InDirectory inRoot(root.path());
  RecordDescriptions descriptions(
      directoryEntries({"reserved", "", "files/UTIL/", "files/SIBLING/"}));
  EXPECT_EQ(descriptions.describe(recordOf("files/UTIL/", "README.TXT")), "Read me first");
  EXPECT_EQ(descriptions.describe(recordOf("files/SIBLING/", "CHESS.ZIP")), std::nullopt);
}

}  // namespace
