#pragma once
// ZORB#.OLD, the archive of texts that only kolvar writes and reads: read past a Ctrl-Z, and of
// its lines only the records with program information count, so that odd bytes cost no line
// but their own. (The journal ZORB#.JNL has its rule in catalog/text_journal.h.)
#include "common/files.h"
#include "common/line_block.h"

// The records with program information in the file `name`, read on `channel` and closed again;
// none when there is no such file (raises as OpenFile and ReadLine do).
LineBlock readOwnTextFile(const Text& name, Channel channel);
