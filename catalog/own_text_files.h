#pragma once
// ZORB#.OLD and ZORB#.JNL, the files of texts that only kolvar writes and reads: read past a
// Ctrl-Z, and of their lines only the records with program information count, so that odd
// bytes cost no line but their own.
#include "common/files.h"
#include "common/line_block.h"

// A journal's last line without its line end is one that a crash cut off while it was written.
enum class CutLastLine { kept, skipped };

// The records with program information in the file `name`, read on `channel` and closed again;
// none when there is no such file (raises as OpenFile and ReadLine do).
LineBlock readOwnTextFile(const Text& name, Channel channel, CutLastLine cutLastLine);
