#pragma once
// kolvar's own text files: the catalogue ZORB#.DAT as kolvar reads it back and ZORB#.OLD, the
// archive of texts that only kolvar writes and reads. Both are read past a Ctrl-Z and only as
// regular files (also through a symbolic link); of the archive's lines only the records with
// program information count, so that odd bytes cost no line but their own. (The journal
// ZORB#.JNL has its rule in catalog/text_journal.h.)
#include <cstddef>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/line_block.h"

// The records with program information in the file `name`, read on `channel` and closed again;
// none when there is no such file (raises as OpenFile and ReadLine do).
LineBlock readOwnTextFile(const Text& name, Channel channel);

// Every line of the catalogue ZORB#.DAT, read on `channel` and closed again, each Ctrl-Z kept
// where it stands (raises as OpenFile and ReadLine do).
LineBlock readCatalogueLines(Channel channel);

// "ZORB#.DAT is a device", "ZORB#.OLD is a FIFO" (common/host_files.h) for the first of the two
// that is neither missing nor a regular file; "". A run refuses to start over such a file.
std::string ownTextFileRefusal();

// The old catalogue's records with a text that hold a Ctrl-Z, by their index: the field took
// control keys once, and vostrane and ZORB stop reading the catalogue at a Ctrl-Z.
std::vector<std::size_t> linesWithCtrlZ(const LineBlock& lines);
// What is said of such a line, `number` counted from 1: "ZORB#.DAT line 3: the text "..." holds
// a Ctrl-Z, at which vostrane and ZORB stop reading the catalogue" ("the line" when the Ctrl-Z
// stands in the key); the caller adds what is done.
std::string ctrlZCause(std::size_t number, std::string_view line);
// `lines` with a blank for each Ctrl-Z of such a record: every character that the text shows
// stays where it was, and the catalogue is read to its end again.
LineBlock withCtrlZAsBlank(LineBlock lines);
