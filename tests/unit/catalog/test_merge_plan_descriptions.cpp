// The lowest rank of the merge plan: a description that came with the file, only for a key new
// in this run without any other text, and never where ZORB#.OLD offers the operator's own.
#include <gtest/gtest.h>

#include <map>
#include <string_view>
#include <vector>

#include "catalog/merge_plan.h"

namespace {

// Records as the scan makes them: directory, name, size, date.
const Text kChess = "GAMES/..............CHESS   .ZIP    1234  251201:";
// Same directory, size and date as kChess, with only the name different. An archived text under
// this key can therefore be offered to kChess, and that offer holds back the description.
const Text kGo = "GAMES/..............GO      .ZIP    1234  251201:";
// A second name in the same place. With kGo and this one both archived, the match is ambiguous, so
// nothing is offered and kChess takes its description.
const Text kGoToo = "GAMES/..............GOTOO   .ZIP    1234  251201:";
// This key and kMoved each differ from kChess in one part that an offer must match, here the date
// and there the directory.
const Text kChessOtherDay = "GAMES/..............CHESS   .ZIP    1234  251130:";
const Text kMoved = "UTIL/...............CHESS   .ZIP    1234  251201:";

struct DescriptionCase {
  const char* what;
  std::vector<Text> oldLines;
  std::vector<Text> archivedLines;
  // The line kChess ends with, and whether /N asks for it.
  Text line;
  bool asks;
  // Defaulted so that only the case with a typed text has to give it.
  std::vector<Text> journalLines = {};
};

TEST(MergePlanDescriptions, TakenOnlyByANewKeyWithoutAnyText) {
  const DescriptionCase cases[] = {
      {"a new key takes it", {""}, {}, kChess + "Chess for two", false},
      {"a text typed into the journal beats it", {""}, {}, kChess + "Typed", false,
       {kChess + "Typed"}},
      {"an old text beats it", {kChess + "Typed chess", ""}, {}, kChess + "Typed chess", false},
      {"a text cleared stays cleared", {kChess, ""}, {}, kChess, true},
      {"the archive's text beats it", {""}, {kChess + "Archived"}, kChess + "Archived", false},
      {"a text on offer in ZORB#.OLD beats it", {""}, {kGo + "Go, renamed since"}, kChess, true},
      {"an offer of another day or directory is none", {""},
       {kChessOtherDay + "Other day", kMoved + "Moved"}, kChess + "Chess for two", false},
      {"two lines of the place offer nothing", {""}, {kGo + "Go", kGoToo + "Go again"},
       kChess + "Chess for two", false},
  };
  const DescriptionLookup describe = [](const CatalogRecord& record) -> std::optional<Text> {
    if (record == kChess) return "Chess for two";
    return std::nullopt;
  };
  for (const DescriptionCase& c : cases) {
    // The views borrow the strings of the case, which outlives the plan made from them.
    const std::vector<std::string_view> oldLines(c.oldLines.begin(), c.oldLines.end());
    const std::vector<std::string_view> archived(c.archivedLines.begin(), c.archivedLines.end());
    const std::vector<std::string_view> journal(c.journalLines.begin(), c.journalLines.end());
    const MergePlan plan = planMerge({kChess}, {oldLines, archived, journal}, describe);
    const auto texts = plan.textsOf(plan.records[0]);
    // A record without texts leaves this as the bare key. Otherwise each pass overwrites it, so
    // the last text in the plan's order is the one compared.
    Text line = kChess;
    for (TextPlace place : texts) {
      switch (place.source) {
        case TextSource::journal: line = c.journalLines[place.line]; break;
        case TextSource::oldCatalog: line = c.oldLines[place.line]; break;
        case TextSource::archive: line = c.archivedLines[place.line]; break;
        // The index counts in the plan's own lines here, not in an input, and such a line already
        // holds key and text, as in kChess + "Chess for two".
        case TextSource::description: line = plan.describedLines[place.line]; break;
      }
    }
    EXPECT_EQ(line, c.line) << c.what;
    EXPECT_EQ(plan.records[0].asks, c.asks) << c.what;
  }
}

TEST(MergePlanDescriptions, AskedOnlyForTheRecordsThatMayTakeOne) {
  std::vector<CatalogRecord> asked;
  // Noting each call and answering nothing shows who was asked, and leaves kGo without a text.
  const DescriptionLookup describe = [&](const CatalogRecord& record) -> std::optional<Text> {
    asked.push_back(record);
    return std::nullopt;
  };
  // The bare old line makes kChess a known key, so the lookup must be passed over for it although
  // it has no text.
  const std::vector<std::string_view> oldLines{kChess, ""};
  const std::vector<std::string_view> none;
  const MergePlan plan = planMerge({kChess, kGo}, {oldLines, none, none}, describe);
  EXPECT_EQ(asked, std::vector<CatalogRecord>{kGo});
  EXPECT_TRUE(plan.records[1].asks);
  // Without a lookup no record takes one.
  EXPECT_TRUE(planMerge({kGo}, {none, none, none}).describedLines.empty());
}

}  // namespace
