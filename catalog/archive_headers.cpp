#include "catalog/archive_headers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The bytes of the file open on `fd` from `offset` on, `count` at most (fewer at its end).
std::string bytesAt(int fd, std::uint64_t offset, std::size_t count) {
  std::string bytes(count, '\0');
  std::size_t filled = 0;
  while (filled < count) {
    const ssize_t got =
        pread(fd, bytes.data() + filled, count - filled, static_cast<off_t>(offset + filled));
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

std::uint64_t littleEndian(std::string_view bytes, std::size_t at, int width) {
  std::uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

std::uint64_t fileSize(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size)
                                                        : 0;
}

// ZIP: the end record is 22 bytes and a comment of up to 65535 follows it.
constexpr std::size_t kZipEndRecord = 22;
constexpr std::size_t kZipLongestComment = 65535;
constexpr std::size_t kZip64EndRecord = 56;
constexpr std::size_t kZip64Locator = 20;

// 7z: the start header (signature, version, its CRC, then offset, size and CRC of the header
// proper) and the property ids of a header.
constexpr std::string_view kSevenZipSignature("7z\xBC\xAF\x27\x1C", 6);
constexpr std::size_t kSevenZipStartHeader = 32;
constexpr unsigned char kEnd = 0x00;
constexpr unsigned char kPackInfo = 0x06;
constexpr unsigned char kUnpackInfo = 0x07;
constexpr unsigned char kSize = 0x09;
constexpr unsigned char kCrc = 0x0A;
constexpr unsigned char kFolder = 0x0B;
constexpr unsigned char kCodersUnpackSize = 0x0C;
constexpr unsigned char kEncodedHeader = 0x17;
// A packed header's description of its streams takes some 40 bytes; one larger than this is
// not read here, and counts as too large.
constexpr std::size_t kLargestPackedHeaderRecord = 4096;
// The library looks for the start header of a self-extracting 7z from 0x27000 to 0x60000, and
// as far beyond as one block of its read-ahead (16 KiB) reaches.
constexpr std::uint64_t kSelfExtractingFirst = 0x27000;
constexpr std::uint64_t kSelfExtractingEnd = 0x60000 + 0x10000;

// CAB: the signature and the reserved bytes that the library checks with it, then the counts
// of folders and files in the cabinet's header. The library looks for the cabinet of a
// self-extracting program in its first 128 KiB, and as far beyond as its read-ahead reaches.
constexpr std::string_view kCabinetSignature("MSCF", 4);
constexpr std::size_t kCabinetFolders = 26;
constexpr std::size_t kCabinetFiles = 28;
constexpr std::uint64_t kSelfExtractingCabinetEnd = 0x20000 + 0x10000;

std::uint32_t crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t crc = i;
      for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
      entries[i] = crc;
    }
    return entries;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const unsigned char byte : bytes) crc = (crc >> 8) ^ table[(crc ^ byte) & 0xFFu];
  return ~crc;
}

// The fields of a 7z header in order; a NUMBER takes one to nine bytes, as many following its
// first byte as that byte has leading one bits. Reading past the end fails the reader.
class SevenZipFields {
 public:
  explicit SevenZipFields(std::string_view bytes) : bytes_(bytes) {}

  bool failed() const { return failed_; }

  unsigned char byte() {
    if (at_ >= bytes_.size()) {
      failed_ = true;
      return kEnd;
    }
    return static_cast<unsigned char>(bytes_[at_++]);
  }

  std::uint64_t number() {
    const unsigned first = byte();
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
      const unsigned mask = 0x80u >> i;
      if ((first & mask) == 0) return value | (std::uint64_t{first & (mask - 1)} << (8 * i));
      value |= std::uint64_t{byte()} << (8 * i);
    }
    return value;
  }

  // A count of things in the record, each of which takes at least a bit of it.
  std::uint64_t count() {
    const std::uint64_t value = number();
    if (value > bytes_.size() * 8) failed_ = true;
    return failed_ ? 0 : value;
  }

  void skip(std::uint64_t count) {
    if (count > bytes_.size() - at_) {
      failed_ = true;
      at_ = bytes_.size();
    } else {
      at_ += static_cast<std::size_t>(count);
    }
  }

  // The CRCs of `count` streams: all of them, or those that a bit vector names.
  void digests(std::uint64_t count) {
    std::uint64_t defined = count;
    if (byte() == 0) {
      defined = 0;
      for (std::uint64_t i = 0; i < count && !failed_; i += 8) {
        defined += static_cast<unsigned>(__builtin_popcount(byte()));
      }
    }
    if (defined > bytes_.size()) failed_ = true;
    skip(failed_ ? 0 : defined * 4);
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

// The largest unpacked size that the streams of a packed header declare, from the record
// behind kEncodedHeader: its pack streams, then its folders (coders, their bindings), then the
// unpacked size of each coder's output. The library unpacks one of these outputs as the header.
std::uint64_t largestUnpackedSize(std::string_view record) {
  SevenZipFields fields(record);
  if (fields.byte() != kPackInfo) return kUnknownDirectoryBytes;
  fields.number();  // where the pack streams begin
  const std::uint64_t packStreams = fields.count();
  for (unsigned char id = fields.byte(); id != kEnd; id = fields.byte()) {
    if (id == kSize) {
      for (std::uint64_t i = 0; i < packStreams && !fields.failed(); ++i) fields.number();
    } else if (id == kCrc) {
      fields.digests(packStreams);
    } else {
      return kUnknownDirectoryBytes;
    }
  }
  if (fields.byte() != kUnpackInfo || fields.byte() != kFolder) return kUnknownDirectoryBytes;
  const std::uint64_t folders = fields.count();
  if (fields.byte() != 0) return kUnknownDirectoryBytes;  // folders kept elsewhere
  std::vector<std::uint64_t> outputs;
  for (std::uint64_t folder = 0; folder < folders && !fields.failed(); ++folder) {
    const std::uint64_t coders = fields.count();
    std::uint64_t inputs = 0;
    std::uint64_t coderOutputs = 0;
    for (std::uint64_t coder = 0; coder < coders && !fields.failed(); ++coder) {
      const unsigned char flags = fields.byte();
      fields.skip(flags & 0x0Fu);  // the method's id
      if ((flags & 0x10u) != 0) {
        inputs += fields.count();
        coderOutputs += fields.count();
      } else {
        ++inputs;
        ++coderOutputs;
      }
      if ((flags & 0x20u) != 0) fields.skip(fields.number());  // the method's properties
    }
    if (coderOutputs == 0 || inputs < coderOutputs - 1) return kUnknownDirectoryBytes;
    for (std::uint64_t bond = 0; bond + 1 < coderOutputs && !fields.failed(); ++bond) {
      fields.number();
      fields.number();
    }
    const std::uint64_t packed = inputs - (coderOutputs - 1);
    for (std::uint64_t i = 0; packed > 1 && i < packed && !fields.failed(); ++i) fields.number();
    outputs.push_back(coderOutputs);
  }
  if (fields.byte() != kCodersUnpackSize) return kUnknownDirectoryBytes;
  std::uint64_t largest = 0;
  for (const std::uint64_t count : outputs) {
    for (std::uint64_t i = 0; i < count && !fields.failed(); ++i) {
      largest = std::max(largest, fields.number());
    }
  }
  return fields.failed() ? kUnknownDirectoryBytes : largest;
}

// The header's bytes, unpacked, that the 7z start header at `base` (its 32 bytes `start`)
// leads to.
std::uint64_t sevenZipHeaderAt(int fd, std::uint64_t base, std::string_view start) {
  const std::uint64_t offset = littleEndian(start, 12, 8);
  const std::uint64_t size = littleEndian(start, 20, 8);
  if (size == 0) return 0;  // no members
  if (offset > fileSize(fd)) return kUnknownDirectoryBytes;
  const std::uint64_t at = base + kSevenZipStartHeader + offset;
  const std::string first = bytesAt(fd, at, 1);
  if (first.empty()) return kUnknownDirectoryBytes;
  if (static_cast<unsigned char>(first[0]) != kEncodedHeader) return size;
  if (size > kLargestPackedHeaderRecord) return kUnknownDirectoryBytes;
  return largestUnpackedSize(std::string_view(bytesAt(fd, at, size)).substr(1));
}

}  // namespace

std::optional<std::uint64_t> zipDirectoryBytes(int fd) {
  const std::uint64_t size = fileSize(fd);
  if (size < kZipEndRecord) return std::nullopt;
  const std::uint64_t tailStart =
      size - std::min<std::uint64_t>(size, kZipEndRecord + kZipLongestComment);
  const std::string tail = bytesAt(fd, tailStart, static_cast<std::size_t>(size - tailStart));
  if (tail.size() < kZipEndRecord) return std::nullopt;
  // The last end record counts, as for the library: a ZIP stored as a member has one too.
  const std::size_t at =
      tail.rfind(std::string_view("PK\x05\x06", 4), tail.size() - kZipEndRecord);
  if (at == std::string::npos) return std::nullopt;
  const std::uint64_t end = tailStart + at;
  // The directory's start, named from the front and by its size from its end; the reader may
  // take either, so the earlier one counts.
  std::uint64_t start = end;
  const auto consider = [&](std::uint64_t offset, std::uint64_t bytes, std::uint64_t before) {
    if (offset < start) start = offset;
    if (bytes <= before) start = std::min(start, before - bytes);
  };
  consider(littleEndian(tail, at + 16, 4), littleEndian(tail, at + 12, 4), end);
  if (at >= kZip64Locator && tail.compare(at - kZip64Locator, 4, "PK\x06\x07") == 0) {
    const std::uint64_t record = littleEndian(tail, at - kZip64Locator + 8, 8);
    const std::string zip64 = bytesAt(fd, record, kZip64EndRecord);
    if (record < end && zip64.size() == kZip64EndRecord && zip64.starts_with("PK\x06\x06")) {
      consider(littleEndian(zip64, 48, 8), littleEndian(zip64, 40, 8), record);
    }
  }
  return end - start;
}

std::optional<std::uint64_t> sevenZipHeaderBytes(int fd) {
  const std::string head = bytesAt(fd, 0, kSevenZipStartHeader);
  if (head.size() == kSevenZipStartHeader && head.starts_with(kSevenZipSignature)) {
    return sevenZipHeaderAt(fd, 0, head);
  }
  if (!head.starts_with("MZ")) return std::nullopt;
  // The library takes the first start header in its window whose CRC holds; the largest of them
  // all is taken, so that the bound holds whichever one a version of the library picks.
  const std::string window =
      bytesAt(fd, kSelfExtractingFirst, kSelfExtractingEnd - kSelfExtractingFirst);
  std::optional<std::uint64_t> largest;
  for (std::size_t at = window.find(kSevenZipSignature);
       at != std::string::npos && at + kSevenZipStartHeader <= window.size();
       at = window.find(kSevenZipSignature, at + 1)) {
    const std::string_view start = std::string_view(window).substr(at, kSevenZipStartHeader);
    if (crc32(start.substr(12, 20)) != littleEndian(start, 8, 4)) continue;
    const std::uint64_t header = sevenZipHeaderAt(fd, kSelfExtractingFirst + at, start);
    largest = std::max(largest.value_or(0), header);
  }
  return largest;
}

std::optional<std::uint64_t> cabinetEntries(int fd) {
  const std::string first = bytesAt(fd, 0, kCabinetFiles + 2);
  const bool selfExtracting = first.starts_with("MZ");
  if (!selfExtracting && !first.starts_with(kCabinetSignature)) return std::nullopt;
  const std::string head = selfExtracting ? bytesAt(fd, 0, kSelfExtractingCabinetEnd) : first;
  std::optional<std::uint64_t> most;
  for (std::size_t at = head.find(kCabinetSignature);
       at != std::string::npos && at + kCabinetFiles + 2 <= head.size() &&
       (at == 0 || selfExtracting);
       at = head.find(kCabinetSignature, at + 1)) {
    // The library takes a signature whose last three reserved bytes are zero (some of its
    // versions all four).
    if (head.compare(at + 5, 3, std::string_view("\0\0\0", 3)) != 0) continue;
    const std::uint64_t entries =
        littleEndian(head, at + kCabinetFolders, 2) + littleEndian(head, at + kCabinetFiles, 2);
    most = std::max(most.value_or(0), entries);
  }
  return most;
}
