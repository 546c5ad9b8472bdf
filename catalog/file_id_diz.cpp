#include "catalog/file_id_diz.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

#include "catalog/description_text.h"

namespace {

constexpr off_t kLargestArchive = 64L * 1024 * 1024;
constexpr int kMembersLookedAt = 16;
constexpr std::size_t kMemberBytesRead = 4096;
// Of the members in front of the FILE_ID.DIZ, at most this much is unpacked, as much as a
// description file may hold: hardly an upload to a packet-radio board carries more in front of
// it, and unpacking it takes milliseconds, where a bomb of gibibytes took minutes.
constexpr std::uint64_t kOtherMemberBytes = 1024 * 1024;

// The first bytes of the archives that carry a FILE_ID.DIZ, alone or compressed (a tar): any
// other file is no archive and is never handed to the library, which would take ten times
// as long to say so.
struct Signature {
  std::size_t offset;
  std::string_view bytes;
};
constexpr Signature kSignatures[] = {
    {0, "PK\x03\x04"},            // ZIP
    {0, "PK\x05\x06"},            // ZIP without members
    {0, "MZ"},                     // a self-extracting archive (ZIP, RAR, 7z, CAB, LHA inside)
    {2, "-lh"},                    // LHA
    {2, "-lz"},                    // LHA, old methods
    {0, "7z\xBC\xAF\x27\x1C"},     // 7z
    {0, "Rar!\x1A\x07"},           // RAR 4 and 5
    {0, "MSCF"},                   // CAB
    {257, "ustar"},                // TAR
    {0, "\x1F\x8B"},               // gzip
    {0, "BZh"},                    // bzip2
    {0, "\xFD" "7zXZ"},            // xz
};
constexpr std::size_t kSignatureBytes = 262;

bool looksLikeAnArchive(int fd) {
  char head[kSignatureBytes];
  const ssize_t got = pread(fd, head, sizeof head, 0);
  if (got <= 0) return false;
  const std::string_view start(head, static_cast<std::size_t>(got));
  for (const Signature& signature : kSignatures) {
    if (start.substr(std::min(signature.offset, start.size())).starts_with(signature.bytes)) {
      return true;
    }
  }
  return false;
}

bool isZip(int fd) {
  char head[4];
  const std::string_view start(head, std::max<ssize_t>(0, pread(fd, head, sizeof head, 0)));
  return start == kSignatures[0].bytes || start == kSignatures[1].bytes;
}

// Whether the member `name` is the FILE_ID.DIZ at the top of the archive, in any letter case;
// a tar made of a directory's contents ("tar czf x.tgz -C dir .") writes it "./FILE_ID.DIZ".
bool isTopFileIdDiz(std::string_view name) {
  while (name.starts_with("./")) name.remove_prefix(2);
  return UpperCase(Text(name)) == "FILE_ID.DIZ";
}

struct ArchiveClose {
  void operator()(archive* reader) const { archive_read_free(reader); }
};

// Reads the member at hand to its end, adding its bytes to `decompressed`, so that the next
// header has nothing left to skip: the library's own skip decompresses as much and cannot be
// stopped. Whether the next header may be read: not once `decompressed` passes
// kOtherMemberBytes, nor after a damaged member.
bool readPastMember(archive* reader, archive_entry* entry, std::uint64_t& decompressed) {
  // A member the library cannot unpack (encrypted, an unknown method) it steps over by its stored
  // size, which costs nothing unless the whole archive is compressed: that must be unpacked.
  const bool steppedOverFreely = archive_filter_code(reader, 0) == ARCHIVE_FILTER_NONE;
  if (archive_entry_is_encrypted(entry)) return steppedOverFreely;
  for (;;) {
    const void* block = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    const int status = archive_read_data_block(reader, &block, &size, &offset);
    if (status == ARCHIVE_EOF) return true;
    if (status == ARCHIVE_FAILED) return steppedOverFreely;
    if (status < ARCHIVE_FAILED) return false;
    decompressed += size;
    if (decompressed > kOtherMemberBytes) return false;
  }
}

// The description in the FILE_ID.DIZ member at hand, of which kMemberBytesRead are read.
std::optional<Text> dizMemberText(archive* reader, std::uint64_t& decompressed) {
  std::string bytes(kMemberBytesRead, '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const la_ssize_t got = archive_read_data(reader, bytes.data() + filled, bytes.size() - filled);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  decompressed += filled;
  bytes.resize(filled);
  Text text = dizDescription(bytes);
  if (text.empty()) return std::nullopt;
  return text;
}

// How the members in front of the FILE_ID.DIZ are passed.
enum class Passing {
  bySeeking,    // a ZIP by its central directory: the library seeks from one member's header to
                // the next without decompressing the member between
  byUnpacking,  // any other archive, counted
};

// The reader of the archive open as `fd`, from its start; none when the library cannot read it
// so.
std::unique_ptr<archive, ArchiveClose> openArchive(int fd, Passing passing) {
  std::unique_ptr<archive, ArchiveClose> reader(archive_read_new());
  if (!reader || lseek(fd, 0, SEEK_SET) != 0) return nullptr;
  if (passing == Passing::bySeeking) {
    archive_read_support_format_zip_seekable(reader.get());
  } else {
    archive_read_support_filter_all(reader.get());
    archive_read_support_format_all(reader.get());
  }
  if (archive_read_open_fd(reader.get(), fd, 16384) != ARCHIVE_OK) return nullptr;
  return reader;
}

FileIdReading readMembers(archive* reader, Passing passing) {
  FileIdReading reading;
  archive_entry* entry = nullptr;
  for (int member = 0; member < kMembersLookedAt; ++member) {
    if (archive_read_next_header(reader, &entry) != ARCHIVE_OK) return reading;
    const char* name = archive_entry_pathname(entry);
    if (name != nullptr && isTopFileIdDiz(name)) {
      if (!archive_entry_is_encrypted(entry)) {
        reading.text = dizMemberText(reader, reading.bytesDecompressed);
      }
      return reading;
    }
    if (passing == Passing::byUnpacking &&
        !readPastMember(reader, entry, reading.bytesDecompressed)) {
      return reading;
    }
  }
  return reading;
}

}  // namespace

FileIdReading readFileIdDiz(int fd) {
  // A ZIP cut off before its central directory is read member by member instead.
  if (isZip(fd)) {
    if (const auto reader = openArchive(fd, Passing::bySeeking)) {
      return readMembers(reader.get(), Passing::bySeeking);
    }
  }
  const auto reader = openArchive(fd, Passing::byUnpacking);
  if (!reader) return {};
  return readMembers(reader.get(), Passing::byUnpacking);
}

bool readsArchives() { return true; }

std::optional<Text> fileIdDescription(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kLargestArchive) {
    return std::nullopt;
  }
  if (!looksLikeAnArchive(fd)) return std::nullopt;
  return readFileIdDiz(fd).text;
}
