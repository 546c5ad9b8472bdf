#pragma once
// Old catalogue and archive lines from before the catalogue spelled a directory entry written
// in UTF-8 in code page 437: their directory columns hold the entry's UTF-8 bytes. Read with
// those columns spelled as the scan now spells them, their keys match the records of the same
// files, so no text is lost in the change.
#include <string_view>

#include "common/line_block.h"
#include "common/text.h"

// `line` with its directory columns in code page 437 when they are UTF-8 with letters outside
// ASCII (TextAsCp437), padded with "." as before; any other line as it is.
Text lineInCp437(std::string_view line);

// Every line of `block` as lineInCp437 makes it; `block` itself when no line changes.
LineBlock withCp437DirectoryTexts(LineBlock block);
