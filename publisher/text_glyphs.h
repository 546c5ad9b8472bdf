#pragma once
// The characters of the header and end texts that code page 437 cannot show, for the check of
// the settings: a text written in UTF-8 reaches the lists in code page 437, each of them as "?".
#include <vector>

#include "publisher/disk_facts.h"
#include "publisher/parameter_file.h"
#include "publisher/settings_check.h"

// One problem for each such character of a readable header or end text that `file` names, on
// the line that names the text: "header text 'GHEAD.TXT' line 3: character 5 (U+20AC) has no
// glyph in code page 437 and becomes "?"". A text that cannot be read gives none here.
std::vector<Problem> unshownInTexts(const ParameterLines& file, const DiskFacts& disk);
