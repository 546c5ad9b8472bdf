#pragma once
// The merge as a plan: from the scan records, the journal of typed texts, the old catalogue and
// the archive of texts, where each new record's text comes from, what mode /N asks and mode /E offers, and the archive
// after the merge. Keys never change while texts are typed, so the plan is whole before the
// first question; the run (catalog/catalog_merge.cpp) only shows, asks and writes.
#include <cstddef>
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

  std::span<const TextPlace> textsOf(const RecordPlan& record) const {
    return std::span(texts).subspan(record.firstText, record.textCount);
  }
};

// The lines a merge starts from: `oldLines` the old catalogue (its empty last line included),
// `archivedLines` those of ZORB#.OLD, `journalLines` those of ZORB#.JNL. They must stay while
// the plan is used.
struct MergeSources {
  const std::vector<std::string_view>& oldLines;
  const std::vector<std::string_view>& archivedLines;
  const std::vector<std::string_view>& journalLines;
};

MergePlan planMerge(const std::vector<CatalogRecord>& records, const MergeSources& sources);
