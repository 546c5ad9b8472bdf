#include "catalog/file_id_diz.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "catalog/archive_headers.h"
#include "catalog/description_text.h"

namespace {

constexpr off_t kLargestArchive = 64L * 1024 * 1024;
constexpr int kMembersLookedAt = 16;
constexpr std::size_t kMemberBytesRead = 4096;
// Of the members in front of the FILE_ID.DIZ, at most this much is unpacked, as much as a
// description file may hold: hardly an upload to a packet-radio board carries more in front of
// it, and unpacking it takes milliseconds, where a bomb of gibibytes took minutes.
constexpr std::uint64_t kOtherMemberBytes = 1024 * 1024;
// The library reads a ZIP's central directory whole before the first member, 2 s and 118 MB
// for the 34 MB of 720,000 entries: 64 KiB (a thousand members) cost it 4 ms at most. A larger
// one is read member by member, which finds a FILE_ID.DIZ among the first 16 as well.
constexpr std::uint64_t kLargestZipDirectory = 64 * 1024;
// It unpacks and parses a 7z's header whole as well, with memory for every member in it: 50 MB
// for 64 KiB of a header that lists 8 members in each byte. Of 16 KiB (some 350 members named
// 8.3, 200 with long names), that is 10 ms and 11 MB at most; a larger one gives nothing.
constexpr std::uint64_t kLargestSevenZipHeader = 16 * 1024;
// And a CAB's tables of folders and files, 2.4 us an entry: 160 ms for the 65535 files it may
// list. A cabinet of more than 1024 entries (2.5 ms) gives nothing.
constexpr std::uint64_t kLargestCabinet = 1024;
// Of an archive's file, or of the stream unpacked from a compressed one, the library is handed
// up to the 1 MiB of members in front of the FILE_ID.DIZ and as much again for it, the headers
// of 16 members and a directory, and nothing more: so the headers that a reader works through
// before it returns a member (an LHA's extended headers, a RAR's service headers) are bounded
// as the members are. What it seeks over costs nothing and does not count.
constexpr std::uint64_t kBytesHandedOver = 2 * kOtherMemberBytes;

// How a file whose first bytes are those of an archive holds it.
enum class Holding {
  plain,       // the archive itself, or a self-extracting program with one inside
  compressed,  // compressed as a whole, an archive (a tar) inside
};

// The first bytes of the archives that carry a FILE_ID.DIZ, alone or compressed (a tar): any
// other file is no archive and is never handed to the library, which would take ten times
// as long to say so.
struct Signature {
  std::size_t offset;
  std::string_view bytes;
  Holding holding;
};
constexpr Signature kSignatures[] = {
    {0, "PK\x03\x04", Holding::plain},         // ZIP
    {0, "PK\x05\x06", Holding::plain},         // ZIP without members
    {0, "MZ", Holding::plain},                 // self-extracting (ZIP, RAR, 7z, CAB, LHA inside)
    {2, "-lh", Holding::plain},                // LHA
    {2, "-lz", Holding::plain},                // LHA, old methods
    {0, "7z\xBC\xAF\x27\x1C", Holding::plain},  // 7z
    {0, "Rar!\x1A\x07", Holding::plain},        // RAR 4 and 5
    {0, "MSCF", Holding::plain},               // CAB
    {257, "ustar", Holding::plain},            // TAR
    {0, "\x1F\x8B", Holding::compressed},      // gzip
    {0, "BZh", Holding::compressed},           // bzip2
    {0, "\xFD" "7zXZ", Holding::compressed},   // xz
};
constexpr std::size_t kSignatureBytes = 262;

// How the file open on `fd` holds an archive, by its first bytes; none when it is no archive.
std::optional<Holding> archiveHolding(int fd) {
  char head[kSignatureBytes];
  const ssize_t got = pread(fd, head, sizeof head, 0);
  if (got <= 0) return std::nullopt;
  const std::string_view start(head, static_cast<std::size_t>(got));
  for (const Signature& signature : kSignatures) {
    if (start.substr(std::min(signature.offset, start.size())).starts_with(signature.bytes)) {
      return signature.holding;
    }
  }
  return std::nullopt;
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

// How the members in front of the FILE_ID.DIZ are passed.
enum class Passing {
  bySeeking,    // a ZIP by its central directory: the library seeks from one member's header to
                // the next without decompressing the member between
  byUnpacking,  // any other archive, counted; one that the library cannot unpack (encrypted, an
                // unknown method) it steps over by its stored size, which costs nothing
  byUnpackingTheStream,  // an archive compressed as a whole, counted; stepping over a member
                         // means unpacking the stream, so one that cannot be unpacked ends it
};

// Reads the member at hand to its end, adding its bytes to `decompressed`, so that the next
// header has nothing left to skip: the library's own skip decompresses as much and cannot be
// stopped. Whether the next header may be read: not once `decompressed` passes
// kOtherMemberBytes, nor after a damaged member.
bool readPastMember(archive* reader, archive_entry* entry, Passing passing,
                    std::uint64_t& decompressed) {
  const bool steppedOverFreely = passing == Passing::byUnpacking;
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

// Which of the library's readers that read a whole directory before the first member may take
// the archive: only one whose directory is within its bound.
struct DirectoryReaders {
  bool zipByDirectory;  // the seeking ZIP reader, which walks the whole central directory
  bool sevenZip;        // the 7z reader, which unpacks and parses the whole header
  bool cabinet;         // the CAB reader, which reads the tables of all folders and files
};

// Lets `library` read the formats named above, and of the readers that read a whole directory
// first those that `directoryReaders` allows. The library's other formats include readers that
// parse a whole stream before its first member (mtree, xar).
void supportFormats(archive* library, DirectoryReaders directoryReaders) {
  archive_read_support_format_zip_streamable(library);
  if (directoryReaders.zipByDirectory) archive_read_support_format_zip_seekable(library);
  if (directoryReaders.sevenZip) archive_read_support_format_7zip(library);
  archive_read_support_format_rar(library);
  archive_read_support_format_rar5(library);
  if (directoryReaders.cabinet) archive_read_support_format_cab(library);
  archive_read_support_format_lha(library);
  archive_read_support_format_tar(library);
}

// The file of an archive as the library reads it from its start: up to kBytesHandedOver.
struct HandedFile {
  int fd;
  std::uint64_t handedOver = 0;
  std::array<char, 16384> block{};
};

la_ssize_t handOverFile(archive*, void* data, const void** block) {
  HandedFile& file = *static_cast<HandedFile*>(data);
  const std::size_t wanted = static_cast<std::size_t>(
      std::min<std::uint64_t>(file.block.size(), kBytesHandedOver - file.handedOver));
  const ssize_t got = wanted == 0 ? 0 : read(file.fd, file.block.data(), wanted);
  if (got < 0) return ARCHIVE_FATAL;
  file.handedOver += static_cast<std::uint64_t>(got);
  *block = file.block.data();
  return got;
}

la_int64_t skipInFile(archive*, void* data, la_int64_t request) {
  const HandedFile& file = *static_cast<HandedFile*>(data);
  return lseek(file.fd, request, SEEK_CUR) < 0 ? 0 : request;
}

la_int64_t seekInFile(archive*, void* data, la_int64_t offset, int whence) {
  const HandedFile& file = *static_cast<HandedFile*>(data);
  const off_t position = lseek(file.fd, offset, whence);
  return position < 0 ? ARCHIVE_FATAL : position;
}

// Opens `library` on `file` from its start; whether it could.
bool openOnFile(archive* library, HandedFile& file) {
  return lseek(file.fd, 0, SEEK_SET) == 0 &&
         archive_read_set_read_callback(library, handOverFile) == ARCHIVE_OK &&
         archive_read_set_skip_callback(library, skipInFile) == ARCHIVE_OK &&
         archive_read_set_seek_callback(library, seekInFile) == ARCHIVE_OK &&
         archive_read_set_callback_data(library, &file) == ARCHIVE_OK &&
         archive_read_open1(library) == ARCHIVE_OK;
}

// The reader of the archive in `file`, by seeking (only a ZIP) or not; none when the library
// cannot read it so.
std::unique_ptr<archive, ArchiveClose> openArchive(HandedFile& file, Passing passing,
                                                   DirectoryReaders directoryReaders) {
  std::unique_ptr<archive, ArchiveClose> reader(archive_read_new());
  if (!reader) return nullptr;
  if (passing == Passing::bySeeking) {
    archive_read_support_format_zip_seekable(reader.get());
  } else {
    supportFormats(reader.get(), directoryReaders);
  }
  if (!openOnFile(reader.get(), file)) return nullptr;
  return reader;
}

// The stream of an archive compressed as a whole, unpacked from `file` by a reader of its own
// (gzip, bzip2 or xz, once: not the library's other filters, some of which start programs) and
// handed to the archive's reader up to kBytesHandedOver (a gzip of 1 MB whose LHA header
// unpacks to 1 GB took 4 s and 1 GB).
struct UnpackedStream {
  HandedFile file;
  std::unique_ptr<archive, ArchiveClose> unpacker = nullptr;
  std::uint64_t handedOver = 0;
};

la_ssize_t handOverUnpacked(archive*, void* data, const void** block) {
  UnpackedStream& stream = *static_cast<UnpackedStream*>(data);
  if (stream.handedOver >= kBytesHandedOver) return 0;
  std::size_t size = 0;
  la_int64_t offset = 0;
  const int status = archive_read_data_block(stream.unpacker.get(), block, &size, &offset);
  if (status == ARCHIVE_EOF) return 0;
  if (status != ARCHIVE_OK) return ARCHIVE_FATAL;
  size = static_cast<std::size_t>(
      std::min<std::uint64_t>(size, kBytesHandedOver - stream.handedOver));
  stream.handedOver += size;
  return static_cast<la_ssize_t>(size);
}

// The reader of the archive in the compressed file of `stream`, which reads what `stream`
// unpacks; none when the library cannot read it so.
std::unique_ptr<archive, ArchiveClose> openUnpacked(UnpackedStream& stream) {
  stream.unpacker.reset(archive_read_new());
  if (!stream.unpacker) return nullptr;
  archive* const unpacker = stream.unpacker.get();
  archive_read_support_filter_gzip(unpacker);
  archive_read_support_filter_bzip2(unpacker);
  archive_read_support_filter_xz(unpacker);
  archive_read_support_format_raw(unpacker);
  archive_entry* whole = nullptr;
  if (!openOnFile(unpacker, stream.file) ||
      archive_read_next_header(unpacker, &whole) != ARCHIVE_OK) {
    return nullptr;
  }
  std::unique_ptr<archive, ArchiveClose> reader(archive_read_new());
  if (!reader) return nullptr;
  // The directories are read in the file itself, so none of a compressed archive is.
  supportFormats(reader.get(), {.zipByDirectory = false, .sevenZip = false, .cabinet = false});
  if (archive_read_open(reader.get(), &stream, nullptr, handOverUnpacked, nullptr) != ARCHIVE_OK) {
    return nullptr;
  }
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
    if (passing != Passing::bySeeking &&
        !readPastMember(reader, entry, passing, reading.bytesDecompressed)) {
      return reading;
    }
  }
  return reading;
}

FileIdReading readArchive(int fd, Holding holding) {
  if (holding == Holding::compressed) {
    UnpackedStream stream{.file = {.fd = fd}};
    const auto reader = openUnpacked(stream);
    if (!reader) return {};
    FileIdReading reading = readMembers(reader.get(), Passing::byUnpackingTheStream);
    reading.bytesHandedOver = stream.handedOver;
    return reading;
  }
  const std::uint64_t zipDirectory = zipDirectoryBytes(fd).value_or(0);
  const std::uint64_t sevenZipHeader = sevenZipHeaderBytes(fd).value_or(0);
  const DirectoryReaders directoryReaders{
      .zipByDirectory = zipDirectory <= kLargestZipDirectory,
      .sevenZip = sevenZipHeader <= kLargestSevenZipHeader,
      .cabinet = cabinetEntries(fd).value_or(0) <= kLargestCabinet,
  };
  // A ZIP cut off before its central directory, or with one over the bound, is read member by
  // member instead.
  if (isZip(fd) && directoryReaders.zipByDirectory) {
    HandedFile file{.fd = fd};
    if (const auto reader = openArchive(file, Passing::bySeeking, directoryReaders)) {
      FileIdReading reading = readMembers(reader.get(), Passing::bySeeking);
      reading.directoryBytes = zipDirectory;
      reading.bytesHandedOver = file.handedOver;
      return reading;
    }
  }
  HandedFile file{.fd = fd};
  const auto reader = openArchive(file, Passing::byUnpacking, directoryReaders);
  if (!reader) return {};
  FileIdReading reading = readMembers(reader.get(), Passing::byUnpacking);
  reading.bytesHandedOver = file.handedOver;
  reading.directoryBytes = (directoryReaders.zipByDirectory ? zipDirectory : 0) +
                           (directoryReaders.sevenZip ? sevenZipHeader : 0);
  return reading;
}

}  // namespace

FileIdReading readFileIdDiz(int fd) {
  const std::optional<Holding> holding = archiveHolding(fd);
  if (!holding) return {};
  return readArchive(fd, *holding);
}

bool readsArchives() { return true; }

std::optional<Text> fileIdDescription(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kLargestArchive) {
    return std::nullopt;
  }
  return readFileIdDiz(fd).text;
}
