#pragma once
// Small ZIP archives for the tests of FILE_ID.DIZ: members stored uncompressed, with their
// CRC, local headers, central directory and end record, as any ZIP tool writes them. Also gzip
// members, ZIP's sibling with the same CRC, for compressed TAR archives.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ZipMember {
  std::string name;
  std::string bytes;
  bool encrypted = false;  // only the flag is set: a reader must refuse the member
};

// How the archive ends: with the end record alone, or with the Zip64 end record and its
// locator in front of it, which name the count and place of the members in 64 bits (as tools
// write them for more than 65535 members), the end record holding only the marks 0xFFFF.
enum class ZipEnd { plain, zip64 };

// The CRC-32 of ZIP, gzip and 7z.
std::uint32_t crc32(const std::string& bytes);
// `value` as `bytes` bytes, the lowest first, at the end of `out`.
void putLittleEndian(std::string& out, std::uint64_t value, int bytes);

std::string zipArchive(const std::vector<ZipMember>& members, ZipEnd end = ZipEnd::plain);

// `bytes` (at most 65535 of them) as one gzip member, stored uncompressed.
std::string gzipStored(const std::string& bytes);
// `count` zero bytes (at least one) as one gzip member, deflated with the fixed codes to matches
// of 258 bytes at 13 bits each: about 160 times smaller. A reader joins members that follow each
// other into one stream, so gibibytes of zeros are one such member repeated.
std::string gzipZeros(std::size_t count);

}  // namespace testing_support
