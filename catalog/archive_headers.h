#pragma once
// The directories that libarchive reads whole before it returns an archive's first member: a
// ZIP's central directory, which its seeking reader walks to the end, a 7z's header, which it
// unpacks and parses with every member in it, and a CAB's tables of folders and files. Their sizes are read here from the
// archive's own records, without the library, so that the reader of FILE_ID.DIZ can keep an
// archive whose directory is too large from that library's readers (see file_id_diz.cpp).
// Nothing is unpacked; a few KiB of the file are read.
#include <cstdint>
#include <limits>
#include <optional>

// A directory whose size cannot be read here (a damaged record), taken as too large.
constexpr std::uint64_t kUnknownDirectoryBytes = std::numeric_limits<std::uint64_t>::max();

// The bytes that the seeking ZIP reader walks in the file open on `fd`: from the earliest start
// of the central directory that the end record (or its Zip64 record) names to that end record.
// None when the file has no end record where one may stand, behind at most 64 KiB of comment.
std::optional<std::uint64_t> zipDirectoryBytes(int fd);

// The bytes of the 7z header of the file open on `fd`, unpacked: a plain header's size, or the
// largest unpacked size that a packed one declares; the largest such of all the 7z start
// headers that the library may take in a self-extracting program. None when the file holds no
// 7z start header where the library looks for one.
std::optional<std::uint64_t> sevenZipHeaderBytes(int fd);

// The folders and files that the CAB in the file open on `fd` lists, which the library reads
// all before the first member: of the cabinet at the file's start, or the most of those that
// the library may take in a self-extracting program. None when it holds no cabinet there.
std::optional<std::uint64_t> cabinetEntries(int fd);
