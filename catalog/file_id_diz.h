#pragma once
// FILE_ID.DIZ, the description that an archive carries inside, read with libarchive (ZIP, LHA,
// 7z, RAR, CAB, TAR, alone or compressed with gzip, bzip2 or xz). Only a regular file of at
// most 64 MiB whose first bytes are those of one of these formats (or of a self-extracting
// program, "MZ") is opened as an archive; the member must be named FILE_ID.DIZ (any letter case) at the top of the archive and
// stand among its first 16 members (ZIP's central directory lists it at once); of it only the
// first 4 KiB are read. A ZIP is read by its central directory, which seeks past the members
// before it. In any other archive they are read as well, and counted, since a compressed
// TAR or a solid 7z or RAR cannot step over a member without decompressing it: a FILE_ID.DIZ
// behind more than 1 MiB of other members (uncompressed) gives no description, so that a small
// archive that unpacks to gibibytes costs 1 MiB of decompressing, not minutes. The directory
// that the library reads whole before the first member is bounded too: a ZIP whose central
// directory is over 64 KiB is read member by member, and a 7z whose header is over 16 KiB
// (unpacked) or a CAB that lists more than 1024 folders and files gives no description, so that
// millions of empty members cost milliseconds, not seconds and gigabytes; a 7z compressed as a
// whole is not read. Of the file, or of the stream unpacked from a compressed one, the library
// is handed 2 MiB at most (what it seeks over aside), so that the headers a reader works
// through before a member (an LHA's extended headers, a RAR's service headers) are bounded too. One in front that
// cannot be unpacked (encrypted) is passed only where the archive is not compressed as a whole,
// since the library passes it by its stored bytes, which gzip, bzip2 or xz must unpack. A file
// that is no archive, an archive whose FILE_ID.DIZ cannot be read, and any failure of the
// library give no description, never an error. Nothing is written.
#include <cstdint>
#include <optional>
#include <string>

#include "common/text.h"

// Whether this build reads archives at all (it was built with libarchive).
bool readsArchives();

// What looking into one archive for its FILE_ID.DIZ gave, and what it cost: the bytes of
// members decompressed to find and read it; the bytes of directory that the library was let
// read whole before the first member (a ZIP's central directory read by it, a 7z's header
// unpacked), none when it was not let read one; and the bytes of the file, or of the stream
// unpacked from a compressed one, that the library was handed in the reading that gave the
// result (not those it seeked over), 2 MiB at most.
struct FileIdReading {
  std::optional<Text> text;
  std::uint64_t bytesDecompressed = 0;
  std::uint64_t directoryBytes = 0;
  std::uint64_t bytesHandedOver = 0;
};

// The FILE_ID.DIZ of the archive in the regular file open on `fd`, which the caller has
// checked (none when its first bytes are no archive's); at most 1 MiB of other members and one
// block of the library are decompressed.
FileIdReading readFileIdDiz(int fd);

// The shaped description of the FILE_ID.DIZ of the file open as `fd`, read from its start (a
// descriptor fresh from opening the file beneath the file area), if any. `fd` stays open.
std::optional<Text> fileIdDescription(int fd);
