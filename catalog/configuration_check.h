#pragma once
// The check of ZORB.CNF behind `kolvar --check`: every problem that a run would meet in the
// directory list, with the line it stands on, found without running one. The rules are pure;
// the disk is asked through a `DirectoryLookup`.
#include <functional>
#include <vector>

#include "catalog/directory_list.h"
#include "common/text.h"

// The lister's table holds 512 entries of a directory ("." and ".." included); of a directory
// that holds more it keeps those that came first.
inline constexpr long kListerTableSize = 512;

// `denied`: this account may not search or read it (or a directory above it).
enum class DirectoryPresence { missing, present, denied };

// Of the catalogue files of a directory, how many have a description from each source, the
// first that has one (catalog/record_descriptions.h); a new record takes it.
struct DescriptionCounts {
  long descriptIon = 0;
  long filesBbs = 0;
  long fileIdDiz = 0;
  bool operator==(const DescriptionCounts&) const = default;
};

// What the lister would make of one directory.
struct DirectoryFacts {
  DirectoryPresence presence;
  long listedEntries;  // every entry it would find: ".", "..", files and subdirectories
  long catalogFiles;   // the files among the first 512 of them that would become records
  DescriptionCounts descriptions = {};
  // The listed names of the catalogue files and description files that are links leading out
  // of the file area: listed, but no description is read from them.
  std::vector<Text> linksOut = {};
  // The host names of the files among those 512 that are too large for the catalogue.
  std::vector<Text> oversizedFiles = {};
  // The host names of the symbolic links whose targets this account may not examine, which
  // the lister passes over.
  std::vector<Text> deniedLinks = {};
};

// Answers for a DOS path as the scan joins it (prefix + entry: '\' or '/', any letter case,
// drive letters), in the file area of the path prefix.
using DirectoryLookup = std::function<DirectoryFacts(const Text& path)>;

// The records of the old catalogue ZORB#.DAT (0 without one); asked only of a ZORB.CNF that
// names no directory, and raising as reading the catalogue does.
using CatalogRecordCount = std::function<long()>;

struct ConfigurationProblem {
  long lineNumber;  // the line of ZORB.CNF it stands on; 0 for the file as a whole
  Text text;
};

// The descriptions of one directory that has any.
struct DirectoryDescriptionCounts {
  long lineNumber;
  Text path;  // prefix and entry
  DescriptionCounts counts;
};

struct ConfigurationReport {
  std::vector<ConfigurationProblem> problems;  // in the order of the lines
  std::vector<DirectoryDescriptionCounts> descriptions;  // in the order of the lines
  std::vector<Text> notes;  // what a run will do that is no problem, such as an empty catalogue
  long directories;
  long files;  // that a run would catalogue
};

ConfigurationReport checkConfiguration(const std::vector<DirectoryEntry>& entries,
                                       const DirectoryLookup& lookup,
                                       const CatalogRecordCount& oldRecords);

// One line per problem ("ZORB.CNF line 7: ..."), one per note, one per directory with
// descriptions ("ZORB.CNF line 4: "/f/GAMES/": descriptions for 5 files: 1 DESCRIPT.ION, 3 FILES.BBS,
// 1 FILE_ID.DIZ"; without libarchive "FILE_ID.DIZ not read"), then the summary ("ZORB.CNF: 3 problems", or
// with no problem "ZORB.CNF: 104 directories, 2312 files: fine").
std::vector<Text> reportLines(const ConfigurationReport& report);
