#pragma once
// FILE_ID.DIZ, the description that an archive carries inside, read with libarchive (ZIP, LHA,
// 7z, RAR, CAB, TAR, alone or compressed with gzip, bzip2 or xz). Only a regular file of at
// most 64 MiB whose first bytes are those of one of these formats (or of a self-extracting
// program, "MZ") is opened as an archive; the member must be named FILE_ID.DIZ (any letter case) at the top of the archive and
// stand among its first 16 members (ZIP's central directory lists it at once); of it only the
// first 4 KiB are read. A file that is no archive, a damaged or encrypted one, and any failure
// of the library give no description, never an error. Nothing is written.
#include <optional>
#include <string>

#include "common/text.h"

// Whether this build reads archives at all (it was built with libarchive).
bool readsArchives();

// The shaped description of the FILE_ID.DIZ of the file open as `fd`, read from its start (a
// descriptor fresh from opening the file beneath the file area), if any. `fd` stays open.
std::optional<Text> fileIdDescription(int fd);
