#pragma once
// DESCRIPT.ION, the description file of the DOS command shells: one line per file, the name
// (a "quoted long name" when it holds blanks), blanks, then the description to the end of the
// line. The shells keep extended data behind a byte 4 (the mark 4, 194): the description ends
// at the first byte 4, and what follows it has no say in whether the file is UTF-8. A line
// without a name or without a text gives nothing; of several lines of a name, describedAs
// takes the one spelled as the host name is, else the first.
#include <string_view>

#include "catalog/description_text.h"

DescriptionTable readDescriptIon(std::string_view fileBytes);
