// The rules that keep texts safe, as one table over the plan of the merge: which text a record
// takes (and /E offers) from the journal, the old catalogue and the archive, what /N asks, what
// goes to the archive and what leaves it.
#include "catalog/merge_plan.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <vector>

void PrintTo(const TextPlace& place, std::ostream* out) {
  const char* const names[] = {"journal ", "old ", "archived "};
  *out << names[static_cast<int>(place.source)] << place.line;
}

namespace {

// Keys of 49 characters, as the scan makes them.
const Text kA = Text(48, 'a') + ":";
const Text kB = Text(48, 'b') + ":";
const Text kC = Text(48, 'c') + ":";
const Text kD = Text(48, 'd') + ":";

// A key of GAMES/ with the 8.3 name, size and date of a listing line.
Text key(const char* name, const char* size, const char* date = "950914") {
  return Text("GAMES/") + Text(14, '.') + name + size + "  " + date + ":";
}
const Text kOldAlias = key("PACKE~OU.TXT", "    1234");
const Text kNewAlias = key("PACK~W99.TXT", "    1234");
const Text kOtherName = key("PACKET  .TXT", "    1234");

TextPlace old(std::size_t line) { return {TextSource::oldCatalog, line}; }
TextPlace archived(std::size_t line) { return {TextSource::archive, line}; }
TextPlace journal(std::size_t line) { return {TextSource::journal, line}; }

using Texts = std::vector<TextPlace>;

struct PlanCase {
  const char* name;
  std::vector<CatalogRecord> records;
  std::vector<Text> oldLines;
  std::vector<Text> archivedLines;
  std::vector<Text> journalLines;
  // What the plan gives: each record's texts and whether /N asks, then the new archive.
  std::vector<Texts> texts;
  std::vector<bool> asks;
  std::vector<Text> archive;
  // The archived lines offered to the records, in record order (texts that lost their key).
  std::vector<Text> offers = {};
  // Those of them that stay archived even when the operator takes them.
  std::vector<Text> offersThatStay = {};
};
void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }

class MergePlanRules : public testing::TestWithParam<PlanCase> {};

std::vector<std::string_view> views(const std::vector<Text>& lines) {
  return {lines.begin(), lines.end()};
}

TEST_P(MergePlanRules, GiveTextsQuestionsAndArchive) {
  const PlanCase& c = GetParam();
  const std::vector<std::string_view> oldLines = views(c.oldLines);
  const std::vector<std::string_view> archivedLines = views(c.archivedLines);
  const std::vector<std::string_view> journalLines = views(c.journalLines);
  const MergePlan plan = planMerge(c.records, {oldLines, archivedLines, journalLines});
  ASSERT_EQ(plan.records.size(), c.records.size());
  std::vector<Texts> texts;
  std::vector<bool> asks;
  for (const RecordPlan& record : plan.records) {
    const auto recordTexts = plan.textsOf(record);
    texts.emplace_back(recordTexts.begin(), recordTexts.end());
    asks.push_back(record.asks);
  }
  EXPECT_EQ(texts, c.texts);
  EXPECT_EQ(asks, c.asks);
  EXPECT_EQ(std::vector<Text>(plan.archive.begin(), plan.archive.end()), c.archive);
  std::vector<Text> offers;
  std::vector<Text> offersThatStay;
  for (const RecordPlan& record : plan.records) {
    if (record.offered) offers.emplace_back(*record.offered);
    if (record.offered && !record.offerLeavesWhenTaken) {
      offersThatStay.emplace_back(*record.offered);
    }
  }
  EXPECT_EQ(offers, c.offers);
  EXPECT_EQ(offersThatStay, c.offersThatStay);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergePlanRules,
    testing::Values(
        PlanCase{"UnchangedFileKeepsItsText", {kA, kB}, {kA + "alpha", kB, ""}, {}, {},
                 {{old(0)}, {}}, {false, true}, {}},
        // Each is offered in /E in catalogue order; the last one is the text.
        PlanCase{"EveryMatchingOldLineWithTextTheLastWins", {kA},
                 {kA + "first", kB, kA, kA + "last", ""}, {}, {}, {{old(0), old(3)}}, {false},
                 {}},
        // The old catalogue, in place until the new one is, holds the key: the archive's line
        // can go.
        PlanCase{"TheOldLineWinsOverTheArchive", {kA}, {kA + "new", ""}, {kA + "older"}, {},
                 {{old(0)}}, {false}, {}},
        // Not asked in /N, offered in /E, and still archived: only the run after this one,
        // whose old catalogue holds the text, lets it leave the archive.
        PlanCase{"ABareOldLineLetsTheArchiveGiveTheText", {kA}, {kA, ""}, {kA + "alpha"}, {},
                 {{archived(0)}}, {false}, {kA + "alpha"}},
        PlanCase{"TheArchiveGivesAReturningKeyItsText", {kA}, {""}, {kB + "bravo", kA + "alpha"},
                 {}, {{archived(1)}}, {false}, {kB + "bravo", kA + "alpha"}},
        PlanCase{"OfAKeyArchivedTwiceTheLastWins", {kA}, {""}, {kA + "old", kA + "newer"}, {},
                 {{archived(1)}}, {false}, {kA + "newer"}},
        PlanCase{"ArchivedLinesWithoutTextArePassedOver", {kA}, {""}, {kA, "", kB, "short"}, {},
                 {{}}, {true}, {}},
        // The file deleted, changed, re-dated or moved: its record is no longer scanned.
        PlanCase{"RecordsWithTextThatLeaveTheCatalogueAreArchived", {kA},
                 {kA + "a", kB + "b", kC, "short", "", kD + "d", ""}, {}, {}, {{old(0)}},
                 {false}, {kB + "b", kD + "d"}},
        PlanCase{"ALeavingLineFollowsTheArchiveAndReplacesItsKeysLine", {kA},
                 {kB + "new b", kA, ""}, {kB + "old b", kC + "c"}, {}, {{}}, {true},
                 {kC + "c", kB + "new b"}},
        PlanCase{"OfTwoLeavingLinesOfAKeyTheLastIsArchived", {kA},
                 {kB + "one", kB + "two", ""}, {}, {}, {{}}, {true}, {kB + "two"}},
        // Two files that list alike share their old texts, and neither leaves.
        PlanCase{"AKeyScannedTwiceTakesItsTextTwice", {kA, kA}, {kA + "x", ""}, {kA + "y"}, {},
                 {{old(0)}, {old(0)}}, {false, false}, {}},
        PlanCase{"OnlyABareRecordWithoutTextIsAsked", {kA, kB, "short"}, {kA + "a", ""}, {}, {},
                 {{old(0)}, {}, {}}, {false, true, false}, {}},
        // Typed after every other text: not asked in /N, offered in /E.
        PlanCase{"TheJournalWinsOverTheOldCatalogueAndTheArchive", {kA, kB},
                 {kA + "old", ""}, {kB + "archived"}, {kA + "typed", kB + "typed b"},
                 {{journal(0)}, {journal(1)}}, {false, false}, {kB + "archived"}},
        PlanCase{"OfAKeyTypedTwiceTheLastWins", {kA}, {""}, {}, {kA + "one", kA + "two"},
                 {{journal(1)}}, {false}, {}},
        // Its file went while the text waited: the journal's text wins there too.
        PlanCase{"AJournalTextOfAKeyNotScannedIsArchived", {kA}, {kB + "old b", ""},
                 {kC + "c"}, {kB + "typed b", kD + "typed d"}, {{}}, {true},
                 {kC + "c", kB + "typed b", kD + "typed d"}},
        // The catalogue's empty last line is no record and no text; the scan's empty one is
        // written by the merge itself.
        PlanCase{"AnEmptyScanArchivesEveryText", {}, {kA + "a", "", ""}, {kB + "b"}, {}, {}, {},
                 {kB + "b", kA + "a"}},
        PlanCase{"NothingAtAll", {}, {}, {}, {}, {}, {}, {}},
        // A file that lost its key (a new alias): the one archived line of its directory, size
        // and date is offered, and stays archived unless the operator takes it.
        PlanCase{"ATextThatLostItsKeyIsOffered", {kNewAlias}, {""}, {kOldAlias + "setup"}, {},
                 {{}}, {true}, {kOldAlias + "setup"}, {kOldAlias + "setup"}},
        // Its own key is back too and takes the text from the archive: the old catalogue
        // does not hold it, so the line stays even when another name takes it.
        PlanCase{"AReturningTextOfferedToAnotherNameStaysArchived", {kOldAlias, kNewAlias}, {""},
                 {kOldAlias + "setup"}, {}, {{archived(0)}, {}}, {false, true},
                 {kOldAlias + "setup"}, {kOldAlias + "setup"}, {kOldAlias + "setup"}},
        PlanCase{"ATextLeavingTheCatalogueNowIsOffered", {kNewAlias}, {kOldAlias + "setup", ""},
                 {}, {}, {{}}, {true}, {kOldAlias + "setup"}, {kOldAlias + "setup"}},
        PlanCase{"TwoArchivedLinesOfOnePlaceOfferNothing", {kNewAlias}, {""},
                 {kOldAlias + "one", kOtherName + "two"}, {}, {{}}, {true},
                 {kOldAlias + "one", kOtherName + "two"}},
        PlanCase{"AnotherSizeOrDateOffersNothing", {kNewAlias}, {""},
                 {key("PACKE~OU.TXT", "    1235") + "size",
                  key("PACKE~OU.TXT", "    1234", "950915") + "date"},
                 {}, {{}}, {true},
                 {key("PACKE~OU.TXT", "    1235") + "size",
                  key("PACKE~OU.TXT", "    1234", "950915") + "date"}},
        PlanCase{"ARecordWithATextIsOfferedNothing", {kNewAlias}, {kNewAlias + "own", ""},
                 {kOldAlias + "setup"}, {}, {{old(0)}}, {false}, {kOldAlias + "setup"}}),
    [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

}  // namespace
