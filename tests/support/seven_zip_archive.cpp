/*
 * Makes 7z archives in memory in two ways: real members go through libarchive's writer, and a
 * header of empty members is put together byte by byte without it. The second way builds from the
 * inside out, because each outer part holds the size or checksum of the part within.
 */
#include "tests/support/seven_zip_archive.h"

#include <cstdint>

#if BBS_READS_ARCHIVES
#include <archive.h>
#include <archive_entry.h>
#endif

namespace testing_support {

namespace {

// A 7z NUMBER: the first byte's leading one bits count the bytes behind it.
std::string sevenZipNumber(std::uint64_t value) {
  // 300 needs one following byte, being at least 2^7 but below 2^14: the first byte is 0x80 | 300
  // >> 8 = 0x81, then comes 0x2C.
  int following = 0;
  while (following < 8 && value >= (std::uint64_t{1} << (7 * (following + 1)))) ++following;
  std::string out;
  // Handled apart because the shift below would be by 64 bits, which C++ leaves undefined.
  if (following == 8) {
    out += '\xFF';
  } else {
    const unsigned marks = (0xFF00u >> following) & 0xFFu;
    out += static_cast<char>(marks | (following == 0 ? value : value >> (8 * following)));
  }
  putLittleEndian(out, value, following);
  return out;
}

}  // namespace

std::string sevenZipArchive(const std::vector<ZipMember>& members, const std::string& method) {
#if BBS_READS_ARCHIVES
  // The writer cannot enlarge this buffer, so the packed members must fit into 64 bytes each plus
  // 1 MiB in all.
  std::string out(members.size() * 64 + (1 << 20), '\0');
  std::size_t used = 0;
  archive* writer = archive_write_new();
  archive_write_set_format_7zip(writer);
  archive_write_set_format_option(writer, "7zip", "compression", method.c_str());
  archive_write_open_memory(writer, out.data(), out.size(), &used);
  archive_entry* entry = archive_entry_new();
  for (const ZipMember& member : members) {
    archive_entry_clear(entry);
    archive_entry_set_pathname(entry, member.name.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, static_cast<la_int64_t>(member.bytes.size()));
    archive_write_header(writer, entry);
    archive_write_data(writer, member.bytes.data(), member.bytes.size());
  }
  archive_entry_free(entry);
  // Closing writes the header and brings `used` up to date, so the cut to size must come after it.
  archive_write_close(writer);
  archive_write_free(writer);
  out.resize(used);
  return out;
#else
  (void)members;
  (void)method;
  return {};
#endif
}

std::string sevenZipOfEmptyMembers(std::size_t count) {
  // Rounded up to whole bytes: 9 members take 2.
  const std::size_t bits = (count + 7) / 8;
  std::string header("\x01\x05", 2);  // the header, its files
  header += sevenZipNumber(count);
  header += '\x0E';  // the list of members without contents
  header += sevenZipNumber(bits);
  header += std::string(bits, '\xFF');
  header += std::string(2, '\0');  // the ends of files and header
  std::string start;
  putLittleEndian(start, 0, 8);  // the header follows at once
  putLittleEndian(start, header.size(), 8);
  putLittleEndian(start, crc32(header), 4);
  // The length is given because the signature holds a NUL, at which a plain literal would end.
  std::string out("7z\xBC\xAF\x27\x1C\x00\x04", 8);
  putLittleEndian(out, crc32(start), 4);
  return out + start + header;
}

}  // namespace testing_support
