#pragma once
// The merge as a plan: from the scan records, the journal of typed texts, the old catalogue, the
// archive of texts and the descriptions that came with the files, where each new record's text
// comes from, what mode /N asks and mode /E offers, and the archive after the merge. Keys never change while texts are typed, so the plan is whole before the
// first question; the run (catalog/catalog_merge.cpp) only shows, asks and writes.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "catalog/catalog_record.h"

// The sources of texts in their rank, best first: a record takes the texts of its key from the
// best source that has any.
enum class TextSource {
  journal,     // the last line of the key in ZORB#.JNL: typed after every other text
  oldCatalog,  // every old line of the key with information, in catalogue order
  archive,     // the line of the key in ZORB#.OLD
  // A description that came with the file (catalog/record_descriptions.h), for a key new in
  // this run that no source above has a text for and the new ZORB#.OLD offers none
  // (catalog/offered_texts.h): never over an operator's text, and a text he cleared stays
  // cleared. Its line is one of MergePlan::describedLines.
  description,
};

// A line of a source: its position in that source's lines.
struct TextPlace {
  TextSource source;
  std::size_t line;
  bool operator==(const TextPlace&) const = default;
};

struct RecordPlan {
  // The record's texts in MergePlan::texts: those of its key, in order. The record ends with
  // the last one, and mode /E offers each in turn. None when no source has the key.
  std::size_t firstText = 0;
  std::size_t textCount = 0;
  // Mode /N asks for a text: none came, and the record is bare (exactly its key).
  bool asks = false;
  // For such a record, the line of the new archive whose text /N and /E offer in the field
  // (catalog/offered_texts.h).
  std::optional<std::string_view> offered;
  // Whether the offered line leaves the archive when the operator takes it. Not when its own
  // key is scanned too: that record takes the text back, and only the next run's old catalogue
  // holds it.
  bool offerLeavesWhenTaken = false;
};

struct MergePlan {
  std::vector<RecordPlan> records;  // one for each scan record, in order
  std::vector<TextPlace> texts;     // the records' texts, one record's after another's
  // ZORB#.OLD after the merge, in order: the archived lines, then the old lines with
  // information whose key left the catalogue, then the journal's lines whose key is not in it;
  // a later line replaces an earlier one of its key. An archived line leaves only once an old
  // line with information holds its key: a text that comes back stays archived too until a
  // catalogue that holds it is in place. Views of the given lines.
  std::vector<std::string_view> archive;
  // The keys that the journal gave a text, in the catalogue or the archive.
  std::size_t journalTexts = 0;
  // The records that took a description, each with its text.
  std::vector<CatalogRecord> describedLines;

  std::span<const TextPlace> textsOf(const RecordPlan& record) const {
    return std::span(texts).subspan(record.firstText, record.textCount);
  }
};

// The description of a scan record's file, if it has one; asked only for the records that may
// take one.
using DescriptionLookup = std::function<std::optional<Text>(const CatalogRecord&)>;

// The lines a merge starts from: `oldLines` the old catalogue (its empty last line included),
// `archivedLines` those of ZORB#.OLD, `journalLines` those of ZORB#.JNL. They must stay while
// the plan is used.
struct MergeSources {
  const std::vector<std::string_view>& oldLines;
  const std::vector<std::string_view>& archivedLines;
  const std::vector<std::string_view>& journalLines;
};

// Without `describe`, no record takes a description.
MergePlan planMerge(const std::vector<CatalogRecord>& records, const MergeSources& sources,
                    const DescriptionLookup& describe = {});
