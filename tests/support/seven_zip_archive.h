#pragma once
// 7z archives for the tests of FILE_ID.DIZ, written by libarchive's own writer: its header is
// packed with the members' method (LZMA by default) or, with the method "copy", stored plain.
// Also a header crafted by hand that lists many members in few bytes. Empty in a build without
// libarchive, which reads no archive either.
#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/zip_archive.h"

namespace testing_support {

std::string sevenZipArchive(const std::vector<ZipMember>& members,
                            const std::string& method = "lzma1");

// A 7z whose plain header lists `count` members without names or contents, one bit each of a
// list of empty members: the library keeps a record of 100 bytes for each.
std::string sevenZipOfEmptyMembers(std::size_t count);

}  // namespace testing_support
