/*
 * Checks the parsed entries of ZORB.CNF without running a scan and turns the findings into lines
 * of text. The path prefix, entry 1, is judged first, and the result in prefixPresence_ decides
 * whether the directories from entry 2 on are looked up on the disk at all. Each check adds to one
 * shared report, and a finding rarely stops the others, so one call can show many problems.
 * reportLines then formats the finished report and needs neither the entries nor the disk.
 */
#include "catalog/configuration_check.h"

#include <optional>
#include <string>

#include "catalog/catalog_record.h"
#include "catalog/directory_scan.h"
#include "catalog/emptied_directories.h"
#include "catalog/file_id_diz.h"

namespace {

constexpr const char* kDenied = " cannot be reached: Permission denied";

Text quoted(const Text& text) { return "\"" + text + "\""; }

// Only a count of exactly 1 takes the singular, so zero reads "0 files".
Text counted(long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Serves one run: report_ and prefixPresence_ keep their values afterwards, so a second run()
// would add every finding again.
class ConfigurationCheck {
 public:
  ConfigurationCheck(const std::vector<DirectoryEntry>& entries, const DirectoryLookup& lookup,
                     const CatalogRecordCount& oldRecords)
      : entries_(entries), lookup_(lookup), oldRecords_(oldRecords) {}

  ConfigurationReport run() {
    // Asked before the size test, so that a list too short to hold a prefix still gets its problem
    // or note.
    if (namesNoDirectory(entries_)) checkOldRecords();
    if (entries_.size() < 2) return report_;
    const DirectoryEntry& prefix = entries_[1];
    if (const std::optional<Text> character = commandCharacterIn(prefix.text)) {
      problem(prefix, "path prefix " + quoted(prefix.text) + " holds " + *character);
    }
    // A missing prefix directory would make every directory missing: it is said once.
    if (endsWithSeparator(prefix.text)) prefixPresence_ = lookup_(prefix.text).presence;
    // A prefix without a final separator was not looked up above, so it still counts as present
    // here and reaches the last branch.
    if (prefixPresence_ == DirectoryPresence::missing) {
      problem(prefix, "path prefix " + quoted(prefix.text) + " does not exist" + titleHint());
    } else if (prefixPresence_ == DirectoryPresence::denied) {
      problem(prefix, "path prefix " + quoted(prefix.text) + kDenied);
    } else if (namesDirectoryWithoutSeparator(prefix.text)) {
      // A directory written without its separator: every directory below it would be missing.
      problem(prefix, "path prefix " + quoted(prefix.text) + " does not end with / or \\: " +
                          finalSeparatorFix(prefix.text, "path prefix", prefix.lineNumber));
      // The directory does exist; the value only keeps checkDirectory from looking up wrongly
      // joined paths. Prefix "/f" and entry "GAMES/" would give "/fGAMES/", one false problem per
      // entry.
      prefixPresence_ = DirectoryPresence::missing;
    }
    for (size_t number = 2; number < entries_.size(); ++number) checkDirectory(number);
    return report_;
  }

 private:
  // Whether `path`, which a separator would make a directory of the disk, lacks it.
  bool namesDirectoryWithoutSeparator(const Text& path) const {
    // An empty path has to stop here, since adding a separator would turn it into the separator
    // alone.
    if (path.empty() || endsWithSeparator(path)) return false;
    return lookup_(path + separatorOf(path)).presence == DirectoryPresence::present;
  }

  void problem(const DirectoryEntry& entry, const Text& text) {
    report_.problems.push_back({entry.lineNumber, text});
  }

  // A ZORB.CNF without directories keeps a catalogue that holds records, and the run fails.
  void checkOldRecords() {
    const long records = oldRecords_();
    if (records > 0) {
      report_.problems.push_back({0, noDirectoryCause(records)});
    } else {
      report_.notes.push_back(noDirectoryNote());
    }
  }

  // The path prefix written as the first entry, where the title belongs: that entry is a
  // directory of the disk.
  Text titleHint() const {
    // Entry 0 exists here, because run() calls this only after it has found at least two entries.
    const DirectoryEntry& first = entries_[0];
    if (!endsWithSeparator(first.text) ||
        lookup_(first.text).presence != DirectoryPresence::present) {
      return "";
    }
    Text hint = ": the first entry is a title and is not used; the path prefix is the second entry";
    if (first.lineNumber > 1) hint += " (a \"#\" line is a comment, not the title)";
    return hint;
  }

  // The checks of the text come first and need no existing directory. The entry is counted before
  // any of them, so report_.directories includes entries that fail, while files and descriptions
  // are added only for a directory that was found.
  void checkDirectory(size_t number) {
    const DirectoryEntry& entry = entries_[number];
    ++report_.directories;
    // Indexes start at 0, so with room for 106 entries index 106 is the first without a place. The
    // test is for equality so that the overflow is said once; the entries after it still get the
    // other checks.
    if (static_cast<long>(number) == kDirectoryListSize) {
      problem(entry, std::to_string(entries_.size()) +
                         " entries, room for 106 (reserved entry, path prefix, 104 directories): "
                         "from this one on they do not fit");
    }
    // Exactly 20 characters still fit, with no dots to pad; makeRecord raises 5 for a longer
    // entry.
    if (static_cast<long>(entry.catalogText.size()) > kDirectoryColumns) {
      problem(entry, "directory entry " + quoted(entry.text) + " is longer than 20 characters");
    }
    if (const std::optional<Text> character = commandCharacterIn(entry.text)) {
      problem(entry, "directory entry " + quoted(entry.text) + " holds " + *character);
    }
    for (const UnshownCharacter& unshown : entry.unshown) {
      problem(entry, "directory entry " + quoted(entry.text) + ": " + DescribeUnshown(unshown));
    }
    Text path = entries_[1].text + entry.text;
    // The lister lists the contents only of a path that ends with a separator; of any other it
    // lists the names that begin with its last component.
    if (!path.empty() && !endsWithSeparator(path)) {
      // Only a directory without its separator is a mistake for certain; the run refuses it.
      const Text fix = namesDirectoryWithoutSeparator(path)
                           ? ": " + finalSeparatorFix(path, "directory entry", entry.lineNumber)
                           : "";
      problem(entry, "directory " + quoted(path) + " does not end with / or \\" + fix);
      return;
    }
    // With a missing or denied prefix the text checks above have still run; only the lookup and
    // the counts that depend on it are skipped.
    if (prefixPresence_ != DirectoryPresence::present) return;
    DirectoryFacts facts = lookup_(path);
    if (facts.presence == DirectoryPresence::missing) {
      problem(entry, "directory " + quoted(path) + " does not exist");
      return;
    }
    if (facts.presence == DirectoryPresence::denied) {
      problem(entry, "directory " + quoted(path) + kDenied);
      return;
    }
    // The count includes "." and "..", so 510 other entries just fit, and 511 make 513 and are
    // reported.
    if (facts.listedEntries > kListerTableSize) {
      problem(entry, "directory " + quoted(path) + " holds " +
                         std::to_string(facts.listedEntries) +
                         " entries: the lister lists the 512 that came first (\".\" and \"..\" "
                         "included), the rest are left out");
    }
    // The name can be appended directly, since a path that gets this far is empty or ends with a
    // separator.
    for (const Text& name : facts.oversizedFiles) {
      problem(entry, quoted(path + name) + " is left out: " + kOversizedCause);
    }
    for (const Text& name : facts.linksOut) {
      problem(entry, quoted(path + name) + " is a link that leads out of the file area, so no "
                     "description is read from it: copy the file into the area or remove the link");
    }
    for (const Text& name : facts.deniedLinks) {
      problem(entry, quoted(path + name) + " is a link whose target may not be examined "
                     "(Permission denied), so it is not listed: remove the link, or let this "
                     "account reach its target");
    }
    const DescriptionCounts& counts = facts.descriptions;
    if (counts.descriptIon + counts.filesBbs + counts.fileIdDiz > 0) {
      report_.descriptions.push_back({entry.lineNumber, path, counts});
    }
    // Taken before the addition, so only the directory that crosses the limit is reported. With a
    // limit of 2500, 2400 files and then 150 give 2550 and a problem; 10 more in the next
    // directory give none. A total of exactly 2500 passes.
    bool withinLimit = report_.files <= kMaxFileCount;
    report_.files += facts.catalogFiles;
    if (withinLimit && report_.files > kMaxFileCount) {
      problem(entry, "with this directory the files number " + std::to_string(report_.files) +
                         ", more than the 2500 a run takes");
    }
  }

  // References to the caller's arguments, which outlive this object because checkConfiguration
  // uses it only as a temporary.
  const std::vector<DirectoryEntry>& entries_;
  const DirectoryLookup& lookup_;
  const CatalogRecordCount& oldRecords_;
  // A prefix that is not a directory of its own (a name's beginning) counts as present. One
  // that is missing or denied is said once, not for every directory below it.
  DirectoryPresence prefixPresence_ = DirectoryPresence::present;
  // The values follow the field order of ConfigurationReport; its two counters have no initial
  // value of their own, hence the zeros.
  ConfigurationReport report_{{}, {}, {}, 0, 0};
};

}  // namespace

ConfigurationReport checkConfiguration(const std::vector<DirectoryEntry>& entries,
                                       const DirectoryLookup& lookup,
                                       const CatalogRecordCount& oldRecords) {
  return ConfigurationCheck(entries, lookup, oldRecords).run();
}

std::vector<Text> reportLines(const ConfigurationReport& report) {
  std::vector<Text> lines;
  for (const ConfigurationProblem& problem : report.problems) {
    const Text where =
        problem.lineNumber == 0 ? "" : "ZORB.CNF line " + std::to_string(problem.lineNumber) + ": ";
    lines.push_back(where + problem.text);
  }
  for (const Text& note : report.notes) lines.push_back(note);
  for (const DirectoryDescriptionCounts& directory : report.descriptions) {
    const DescriptionCounts& counts = directory.counts;
    // Each file is counted under one source only, so the sum is a number of files: 1, 3 and 1 give
    // 5.
    const long total = counts.descriptIon + counts.filesBbs + counts.fileIdDiz;
    lines.push_back("ZORB.CNF line " + std::to_string(directory.lineNumber) + ": " +
                    quoted(directory.path) + ": descriptions for " +
                    counted(total, "file", "files") + ": " + std::to_string(counts.descriptIon) +
                    " DESCRIPT.ION, " + std::to_string(counts.filesBbs) + " FILES.BBS, " +
                    (readsArchives() ? std::to_string(counts.fileIdDiz) + " FILE_ID.DIZ"
                                     : Text("FILE_ID.DIZ not read")));
  }
  // Notes do not count as problems: a list of fewer than two entries that yields only a note ends
  // with "0 directories, 0 files: fine". With problems the totals are left out, as directories
  // that were not found added no files to them.
  if (report.problems.empty()) {
    lines.push_back("ZORB.CNF: " + counted(report.directories, "directory", "directories") +
                    ", " + counted(report.files, "file", "files") + ": fine");
  } else {
    lines.push_back("ZORB.CNF: " +
                    counted(static_cast<long>(report.problems.size()), "problem", "problems"));
  }
  return lines;
}
