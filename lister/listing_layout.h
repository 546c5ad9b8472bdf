#pragma once
// The column layout of the listing: the long form (one 38-column line per entry) that the
// catalog builder reads back by columns, and the wide form (four entries to a row).
#include <cstdint>
#include <string>

#include "lister/list_entry.h"

namespace belkun {

// Exactly `width` digits of `value`, built from the right: missing digits become '0' and
// digits beyond the width are dropped (5 -> "05", 123 -> "23").
std::string zeroFill(std::int16_t value, std::int16_t width);

// Columns 1-13 of both forms: base in 1-8, blank, extension in 10-12, blank.
std::string nameField(const std::string& name);

enum class ListingForm { longForm, wideForm };

// Everything written for slots 0 to entryCount - 1 of entryTable, or "No matching files".
std::string formatListing(ListingForm form);

}  // namespace belkun
