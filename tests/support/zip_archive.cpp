/*
 * Builds ZIP archives and gzip members in memory, byte by byte and without a compression library.
 * zipArchive walks the members once, adding each local header with its data to the output and the
 * matching directory entry to a second string, which follows after the last member. gzipStored and
 * gzipZeros make deflate data, and gzipMember puts the header and trailer around it. Both formats
 * take their checksum from crc32.
 */
#include "tests/support/zip_archive.h"

#include <cstdint>

namespace testing_support {

std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    // 0u - (crc & 1u) is all ones when the bit about to be shifted out is 1, else zero, so the
    // polynomial is mixed in only for a 1, without a branch or a table.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void putLittleEndian(std::string& out, std::uint64_t value, int bytes) {
  // Bytes above the asked width are dropped silently: 0x6000 in 2 bytes gives 00 60. `bytes` may
  // be at most 8, as a shift by 64 is undefined.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

namespace {

// The fields that local header and central directory share, from "version needed" on.
void putCommon(std::string& out, const ZipMember& member) {
  const auto size = static_cast<std::uint32_t>(member.bytes.size());
  putLittleEndian(out, 10, 2);                          // version needed
  putLittleEndian(out, member.encrypted ? 1 : 0, 2);    // flags
  putLittleEndian(out, 0, 2);                           // stored
  putLittleEndian(out, 0x6000, 2);                      // 12:00
  putLittleEndian(out, (15u << 9) | (9u << 5) | 14u, 2);  // 1995-09-14
  putLittleEndian(out, crc32(member.bytes), 4);
  putLittleEndian(out, size, 4);
  putLittleEndian(out, size, 4);
  // Only the name's length goes here: the directory entry has more fixed fields before the name,
  // so zipArchive adds the name itself.
  putLittleEndian(out, static_cast<std::uint32_t>(member.name.size()), 2);
  putLittleEndian(out, 0, 2);  // extra field
}

// Deflate fills each byte from its lowest bit.
class DeflateBits {
 public:
  // A header field, lowest bit first.
  void field(unsigned value, int width) {
    for (int i = 0; i < width; ++i) bit((value >> i) & 1u);
  }
  // A Huffman code, highest bit first.
  void code(unsigned value, int width) {
    // On an empty byte, code(0x30, 8) sends 0,0,1,1,0,0,0,0 from bit 0 upwards, which gives 0x0C.
    for (int i = width - 1; i >= 0; --i) bit((value >> i) & 1u);
  }
  std::string finish() {
    // The unused high bits of the last byte are zero. pending_ is not cleared, so a second call
    // would add that byte again.
    if (used_ > 0) bytes_ += static_cast<char>(pending_);
    return bytes_;
  }

 private:
  void bit(unsigned value) {
    pending_ |= value << used_;
    if (++used_ == 8) {
      bytes_ += static_cast<char>(pending_);
      pending_ = 0;
      used_ = 0;
    }
  }
  std::string bytes_;
  unsigned pending_ = 0;
  int used_ = 0;
};

std::string gzipMember(const std::string& deflated, const std::string& bytes) {
  // The length is given because the literal holds NULs; without it the string would end after 3
  // bytes.
  std::string out("\x1F\x8B\x08\0\0\0\0\0\0\x03", 10);  // deflate, no name, no time, Unix
  out += deflated;
  putLittleEndian(out, crc32(bytes), 4);
  putLittleEndian(out, static_cast<std::uint32_t>(bytes.size()), 4);
  return out;
}

}  // namespace

std::string gzipStored(const std::string& bytes) {
  const auto size = static_cast<std::uint32_t>(bytes.size());
  std::string deflated(1, '\x01');  // the last block, stored
  putLittleEndian(deflated, size, 2);
  // The length is followed by its complement: 5 bytes give 05 00 FA FF.
  putLittleEndian(deflated, ~size, 2);
  return gzipMember(deflated + bytes, bytes);
}

std::string gzipZeros(std::size_t count) {
  // A match at distance 1 copies the byte before it, so at least one literal must come first:
  // count 517 gives 2 matches and 1 literal, count 258 gives no match and 258 literals.
  const std::size_t matches = (count - 1) / 258;
  DeflateBits bits;
  bits.field(1, 1);  // the last block
  bits.field(1, 2);  // fixed codes
  for (std::size_t literal = 0; literal < count - 258 * matches; ++literal) bits.code(0x30, 8);
  for (std::size_t match = 0; match < matches; ++match) {
    bits.code(0xC5, 8);  // length 258
    bits.code(0, 5);     // distance 1
  }
  bits.code(0, 7);  // end of block
  return gzipMember(bits.finish(), std::string(count, '\0'));
}

std::string zipArchive(const std::vector<ZipMember>& members, ZipEnd end) {
  std::string out;
  std::string directory;
  for (const ZipMember& member : members) {
    const auto offset = static_cast<std::uint32_t>(out.size());
    putLittleEndian(out, 0x04034b50, 4);
    putCommon(out, member);
    out += member.name + member.bytes;
    putLittleEndian(directory, 0x02014b50, 4);
    putLittleEndian(directory, 20, 2);  // made by
    putCommon(directory, member);
    putLittleEndian(directory, 0, 2);  // comment
    putLittleEndian(directory, 0, 2);  // disk
    putLittleEndian(directory, 0, 2);  // internal attributes
    putLittleEndian(directory, 0, 4);  // external attributes
    putLittleEndian(directory, offset, 4);
    directory += member.name;
  }
  const auto directoryOffset = static_cast<std::uint32_t>(out.size());
  out += directory;
  const auto count = static_cast<std::uint32_t>(members.size());
  const auto size = static_cast<std::uint32_t>(directory.size());
  if (end == ZipEnd::zip64) {
    const auto record = static_cast<std::uint32_t>(out.size());
    putLittleEndian(out, 0x06064b50, 4);
    // 44 is 2 + 2 + 4 + 4 and four fields of 8, the signature and this field not counted. Each
    // 8-byte number is written as its low half and a zero high half.
    putLittleEndian(out, 44, 4);  // the record's size behind this field, 64 bits
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 45, 2);  // made by
    putLittleEndian(out, 45, 2);  // version needed
    putLittleEndian(out, 0, 4);   // disk
    putLittleEndian(out, 0, 4);   // disk of the directory
    for (int field = 0; field < 2; ++field) {  // members on this disk, members in all
      putLittleEndian(out, count, 4);
      putLittleEndian(out, 0, 4);
    }
    putLittleEndian(out, size, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, directoryOffset, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 0x07064b50, 4);  // the locator
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, record, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 1, 4);  // disks
  }
  const bool zip64 = end == ZipEnd::zip64;
  putLittleEndian(out, 0x06054b50, 4);
  putLittleEndian(out, 0, 4);
  putLittleEndian(out, zip64 ? 0xFFFF : count, 2);
  putLittleEndian(out, zip64 ? 0xFFFF : count, 2);
  putLittleEndian(out, zip64 ? 0xFFFFFFFF : size, 4);
  putLittleEndian(out, zip64 ? 0xFFFFFFFF : directoryOffset, 4);
  putLittleEndian(out, 0, 2);
  return out;
}

}  // namespace testing_support
