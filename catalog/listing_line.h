#pragma once
// One line of the listing file BBSZORB.QAL, the long form of the directory lister, read by
// fixed columns (1-based): 1-8 base name, 9 blank, 10-12 extension, 13 blank, 14-21 size
// right-aligned or "<DIR>   ", 22-23 blanks, 24-25 day, 26 "-", 27-28 month, 29 "-",
// 30-31 year, 32-35 hour, 36 ":", 37-38 minute. A size of 9 digits or more widens 14-21.
#include "common/text.h"

enum class ListingLineKind {
  skipped,    // empty, "." or "..", a subdirectory, or a first column that is blank
  entry,      // a file line of 38 characters: becomes one record
  oversized,  // a file line whose size does not fit the 8 size columns of a record
  other,      // anything else, such as the lister's "No matching files"
};

ListingLineKind listingLineKind(const Text& line);

// Of an entry line: the date columns as YYMMDD (the "0" for a day 1-9 included).
Text listingDate(const Text& line);
// Of an entry line: base name, ".", extension, the 8 size columns and the 2 blanks after them:
// 22 characters.
Text listingNameAndSize(const Text& line);
// The file name as "BASE.EXT" (or "BASE" without extension), for screen messages.
Text listingFileName(const Text& line);
