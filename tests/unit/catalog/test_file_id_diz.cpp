// FILE_ID.DIZ out of real archives: where the member may stand, what it may be called, the
// archives that give nothing (damaged, encrypted, too large, not archives at all), and how much
// of the members in front of it is decompressed.
#include "catalog/file_id_diz.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/seven_zip_archive.h"
#include "tests/support/test_support.h"
#include "tests/support/zip_archive.h"

namespace {

using testing_support::gzipStored;
using testing_support::gzipZeros;
using testing_support::putLittleEndian;
using testing_support::sevenZipArchive;
using testing_support::sevenZipOfEmptyMembers;
using testing_support::ZipEnd;
using testing_support::ZipMember;
using testing_support::zipArchive;

// The text shared by the archive cases. Its empty middle line disappears when the lines are
// joined, so a successful read gives "CHESS 3.1 Chess for two".
const std::string kDiz = "CHESS 3.1\r\n\r\nChess for two\r\n";

// Filler members with distinct names, none of them FILE_ID.DIZ, to push the real member further
// back in the archive.
std::vector<ZipMember> others(int count) {
  std::vector<ZipMember> members;
  for (int i = 0; i < count; ++i) members.push_back({"F" + std::to_string(i) + ".TXT", "x"});
  return members;
}

// Appends the member last, so with(others(15), m) puts m at place 16, the last one looked at, and
// others(16) puts it at 17.
std::vector<ZipMember> with(std::vector<ZipMember> members, ZipMember member) {
  members.push_back(std::move(member));
  return members;
}

// The FILE_ID.DIZ, then `count` empty members.
std::vector<ZipMember> dizThenEmpty(int count) {
  std::vector<ZipMember> members{{"FILE_ID.DIZ", kDiz}};
  for (int i = 0; i < count; ++i) members.push_back({std::to_string(i), ""});
  return members;
}

// A CAB of one folder, stored: the FILE_ID.DIZ, then `empty` members without contents.
std::string cabinet(int empty) {
  std::string files;
  for (int i = -1; i < empty; ++i) {
    const bool diz = i < 0;
    putLittleEndian(files, diz ? kDiz.size() : 0, 4);  // size
    putLittleEndian(files, diz ? 0 : kDiz.size(), 4);  // where in the folder
    putLittleEndian(files, 0, 2);                      // the folder
    putLittleEndian(files, 0x1F2E, 2);                 // 1995-09-14
    putLittleEndian(files, 0x6000, 2);                 // 12:00
    putLittleEndian(files, 0x20, 2);                   // archive bit
    files += (diz ? std::string("FILE_ID.DIZ") : std::to_string(i)) + '\0';
  }
  const std::uint32_t filesAt = 36 + 8;  // behind the header and the one folder
  const auto dataAt = static_cast<std::uint32_t>(filesAt + files.size());
  std::string data;
  putLittleEndian(data, 0, 4);  // no checksum
  putLittleEndian(data, kDiz.size(), 2);
  putLittleEndian(data, kDiz.size(), 2);
  data += kDiz;
  std::string out = "MSCF";
  putLittleEndian(out, 0, 4);
  putLittleEndian(out, dataAt + data.size(), 4);  // the cabinet's size
  putLittleEndian(out, 0, 4);
  putLittleEndian(out, filesAt, 4);
  putLittleEndian(out, 0, 4);
  out += "\x03\x01";                             // version 1.3
  putLittleEndian(out, 1, 2);                   // folders
  putLittleEndian(out, empty + 1, 2);           // files
  putLittleEndian(out, 0, 6);                   // flags, set, number in the set
  putLittleEndian(out, dataAt, 4);              // the folder: its data, one block, stored
  putLittleEndian(out, 1, 2);
  putLittleEndian(out, 0, 2);
  return out + files + data;
}

// The start of an LHA member of level 3 whose extended header (a name) takes `bytes`, of which
// only its size and kind are here: the zeros of the rest follow.
std::string lhaHeaderOfLevel3(std::uint32_t bytes) {
  std::string out;
  putLittleEndian(out, 4, 2);  // the unit of sizes in this level
  out += "-lh0-";
  putLittleEndian(out, 0, 8);           // packed and unpacked size
  putLittleEndian(out, 0x1F2E6000, 4);  // 1995-09-14 12:00
  out += "\x20\x03";                    // attributes, level
  putLittleEndian(out, 0, 2);           // CRC
  out += 'U';                           // Unix
  putLittleEndian(out, 28 + bytes + 4, 4);
  putLittleEndian(out, bytes, 4);
  out += '\x01';
  return out;
}

// A RAR 4 whose main header is followed by `count` empty comment headers.
std::string rarOfComments(int count) {
  const auto header = [](char kind, const std::string& body) {
    std::string fields(1, kind);
    putLittleEndian(fields, 0, 2);  // flags
    putLittleEndian(fields, 7 + body.size(), 2);
    fields += body;
    std::string out;
    putLittleEndian(out, testing_support::crc32(fields) & 0xFFFF, 2);
    return out + fields;
  };
  std::string out = std::string("Rar!\x1A\x07\x00", 7) + header('\x73', std::string(6, '\0'));
  const std::string comment = header('\x75', "");
  for (int i = 0; i < count; ++i) out += comment;
  return out;
}

// `archive` behind a self-extracting program, where such a program keeps a 7z: at 0x27000.
std::string selfExtracting(const std::string& archive) {
  std::string program(0x27000, '\0');
  program.replace(0, 2, "MZ");
  return program + archive;
}

// The 512-byte header of a TAR member of `size` bytes.
std::string tarHeader(const std::string& name, std::uint64_t size) {
  std::string header(512, '\0');
  header.replace(0, name.size(), name);
  header.replace(100, 7, "0000644");
  header.replace(108, 7, "0000000");
  header.replace(116, 7, "0000000");
  char number[16];
  std::snprintf(number, sizeof number, "%011llo", static_cast<unsigned long long>(size));
  header.replace(124, 11, number);
  header.replace(136, 11, "06034434440");
  header[156] = '0';
  header.replace(257, 6, std::string("ustar\0", 6));
  header.replace(263, 2, "00");
  header.replace(148, 8, "        ");
  unsigned sum = 0;
  for (unsigned char byte : header) sum += byte;
  std::snprintf(number, sizeof number, "%06o", sum);
  header.replace(148, 7, std::string(number, 6) + '\0');
  return header;
}

// A TAR archive of one member: its header, then the member's blocks.
std::string tarArchive(const std::string& name, const std::string& bytes) {
  return tarHeader(name, bytes.size()) + bytes +
         std::string((512 - bytes.size() % 512) % 512, '\0');
}

// A TAR in gzip members: ZEROS.DAT of `mebibytes` MiB of zeros, then the FILE_ID.DIZ. Each
// MiB of zeros is one gzip member of 7 KB, so that gibibytes are quick to build.
std::string dizBehindZeros(int mebibytes) {
  const std::string mebibyteOfZeros = gzipZeros(1 << 20);
  const std::uint64_t size = static_cast<std::uint64_t>(mebibytes) << 20;
  std::string archive = gzipStored(tarHeader("ZEROS.DAT", size));
  for (int i = 0; i < mebibytes; ++i) archive += mebibyteOfZeros;
  return archive + gzipStored(tarArchive("FILE_ID.DIZ", kDiz));
}

FileIdReading readingOf(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const FileIdReading reading = readFileIdDiz(fd);
  close(fd);
  return reading;
}

// The description of the file at `path`, opened as the merge opens it (without waiting for a
// pipe); a file that cannot be opened hands over no descriptor.
std::optional<Text> describedFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  std::optional<Text> text = fileIdDescription(fd);
  if (fd >= 0) close(fd);
  return text;
}

// An empty optional means that no description is found, which is also what a member of blanks
// alone gives.
struct DizCase {
  const char* what;
  std::string bytes;
  std::optional<Text> text;
};

// An archive, its description, and the least and most of a measure of reading it.
struct MeasuredCase {
  const char* what;
  std::string bytes;
  std::optional<Text> text;
  std::uint64_t least;
  std::uint64_t most;
};

template <std::size_t count>
void expectMeasured(const MeasuredCase (&cases)[count], std::uint64_t FileIdReading::*measure) {
  testing_support::TempDir dir;
  for (const MeasuredCase& c : cases) {
    testing_support::writeFile(dir / "FILE.ARC", c.bytes);
    const FileIdReading reading = readingOf(dir / "FILE.ARC");
    EXPECT_EQ(reading.text, c.text) << c.what;
    EXPECT_GE(reading.*measure, c.least) << c.what;
    EXPECT_LE(reading.*measure, c.most) << c.what;
  }
}

TEST(FileIdDiz, ReadsTheMemberOfAnArchive) {
  if (!readsArchives()) GTEST_SKIP() << "built without libarchive: no FILE_ID.DIZ is read";
  const std::string archive = zipArchive({{"CHESS.EXE", "MZ"}, {"FILE_ID.DIZ", kDiz}});
  const DizCase cases[] = {
      {"joined lines", archive, "CHESS 3.1 Chess for two"},
      {"a TAR", tarArchive("FILE_ID.DIZ", kDiz), "CHESS 3.1 Chess for two"},
      {"a TAR of a directory's contents", tarArchive("./FILE_ID.DIZ", kDiz),
       "CHESS 3.1 Chess for two"},
      {"a TAR, not at the top", tarArchive("./CHESS/FILE_ID.DIZ", kDiz), std::nullopt},
      {"small letters", zipArchive({{"file_id.diz", kDiz}}), "CHESS 3.1 Chess for two"},
      {"a Zip64 ZIP", zipArchive({{"CHESS.EXE", "MZ"}, {"FILE_ID.DIZ", kDiz}}, ZipEnd::zip64),
       "CHESS 3.1 Chess for two"},
      {"a 7z", sevenZipArchive({{"CHESS.EXE", "MZ"}, {"FILE_ID.DIZ", kDiz}}),
       "CHESS 3.1 Chess for two"},
      {"a 7z, header and members stored", sevenZipArchive({{"FILE_ID.DIZ", kDiz}}, "copy"),
       "CHESS 3.1 Chess for two"},
      {"a self-extracting 7z", selfExtracting(sevenZipArchive({{"FILE_ID.DIZ", kDiz}})),
       "CHESS 3.1 Chess for two"},
      // Its header would be unpacked whole before the size of it were known.
      {"a 7z in a gzip", gzipStored(sevenZipArchive({{"FILE_ID.DIZ", kDiz}}, "copy")),
       std::nullopt},
      {"the 16th member", zipArchive(with(others(15), {"FILE_ID.DIZ", kDiz})),
       "CHESS 3.1 Chess for two"},
      {"behind an encrypted member", zipArchive({{"CHESS.EXE", "MZ", true}, {"FILE_ID.DIZ", kDiz}}),
       "CHESS 3.1 Chess for two"},
      {"behind a member, all in a gzip",
       gzipStored(zipArchive({{"CHESS.EXE", "MZ"}, {"FILE_ID.DIZ", kDiz}})),
       "CHESS 3.1 Chess for two"},
      // Stepping over it would mean unpacking the gzip for as long as the member claims to be.
      {"behind an encrypted member, all in a gzip",
       gzipStored(zipArchive({{"CHESS.EXE", "MZ", true}, {"FILE_ID.DIZ", kDiz}})), std::nullopt},
      {"the 17th member is too far", zipArchive(with(others(16), {"FILE_ID.DIZ", kDiz})),
       std::nullopt},
      {"not at the top", zipArchive({{"CHESS/FILE_ID.DIZ", kDiz}}), std::nullopt},
      {"encrypted", zipArchive({{"FILE_ID.DIZ", kDiz, true}}), std::nullopt},
      {"cut short", archive.substr(0, 50), std::nullopt},
      {"cut short behind the member",
       zipArchive({{"FILE_ID.DIZ", kDiz}, {"CHESS.EXE", std::string(1000, 'x')}}).substr(0, 200),
       "CHESS 3.1 Chess for two"},
      {"empty member", zipArchive({{"FILE_ID.DIZ", " \r\n"}}), std::nullopt},
      {"no member of that name", zipArchive({{"README.TXT", kDiz}}), std::nullopt},
      {"a text file", "FILE_ID.DIZ Chess\r\n", std::nullopt},
      {"an empty file", "", std::nullopt},
  };
  testing_support::TempDir dir;
  for (const DizCase& c : cases) {
    testing_support::writeFile(dir / "FILE.ZIP", c.bytes);
    EXPECT_EQ(describedFile(dir / "FILE.ZIP"), c.text) << c.what;
  }
}

TEST(FileIdDiz, OpensOnlyRegularFilesUpTo64MiB) {
  if (!readsArchives()) GTEST_SKIP() << "built without libarchive: no FILE_ID.DIZ is read";
  testing_support::TempDir dir;
  // The blocks of zeros behind a TAR's members are its end: only the size decides.
  testing_support::writeFile(dir / "BIG.TAR", tarArchive("FILE_ID.DIZ", kDiz));
  std::filesystem::resize_file(dir / "BIG.TAR", 64L * 1024 * 1024);
  EXPECT_EQ(describedFile(dir / "BIG.TAR"), "CHESS 3.1 Chess for two");
  std::filesystem::resize_file(dir / "BIG.TAR", 64L * 1024 * 1024 + 1);
  EXPECT_EQ(describedFile(dir / "BIG.TAR"), std::nullopt);
  // A pipe is never waited for.
  ASSERT_EQ(mkfifo((dir / "PIPE.ZIP").c_str(), 0600), 0);
  EXPECT_EQ(describedFile(dir / "PIPE.ZIP"), std::nullopt);
  EXPECT_EQ(describedFile(dir / "MISSING.ZIP"), std::nullopt);
}

// Other members are decompressed up to 1 MiB, whatever they would unpack to: a FILE_ID.DIZ
// behind more gives nothing, and a bomb costs no more than that.
TEST(FileIdDiz, DecompressesAtMost1MiBOfOtherMembers) {
  if (!readsArchives()) GTEST_SKIP() << "built without libarchive: no FILE_ID.DIZ is read";
  const std::string mebibyte(1 << 20, 'x');
  const DizCase cases[] = {
      {"1 MiB before it", tarArchive("CHESS.EXE", mebibyte) + tarArchive("FILE_ID.DIZ", kDiz),
       "CHESS 3.1 Chess for two"},
      {"a byte more", tarArchive("CHESS.EXE", mebibyte + "x") + tarArchive("FILE_ID.DIZ", kDiz),
       std::nullopt},
      {"1 MiB of zeros in gzip members", dizBehindZeros(1), "CHESS 3.1 Chess for two"},
      {"2 GiB of zeros in gzip members, 14 MB", dizBehindZeros(2048), std::nullopt},
  };
  testing_support::TempDir dir;
  for (const DizCase& c : cases) {
    testing_support::writeFile(dir / "FILE.ARC", c.bytes);
    const FileIdReading reading = readingOf(dir / "FILE.ARC");
    EXPECT_EQ(reading.text, c.text) << c.what;
    // The 1 MiB in front was read, not skipped; beyond it at most the FILE_ID.DIZ and the last
    // block that the library decompressed.
    EXPECT_GE(reading.bytesDecompressed, 1u << 20) << c.what;
    EXPECT_LT(reading.bytesDecompressed, 2u << 20) << c.what;
  }
}

// A ZIP is read by its central directory, which lets the library seek past the members in
// front: only the FILE_ID.DIZ is decompressed, however much stands before it.
TEST(FileIdDiz, SeeksPastTheMembersOfAZip) {
  if (!readsArchives()) GTEST_SKIP() << "built without libarchive: no FILE_ID.DIZ is read";
  testing_support::TempDir dir;
  const std::string twoMebibytes(2 << 20, 'x');
  testing_support::writeFile(
      dir / "FILE.ZIP",
      zipArchive({{"CHESS.EXE", twoMebibytes}, {"CHESS.DAT", twoMebibytes}, {"FILE_ID.DIZ", kDiz}}));
  const FileIdReading reading = readingOf(dir / "FILE.ZIP");
  EXPECT_EQ(reading.text, "CHESS 3.1 Chess for two");
  EXPECT_EQ(reading.bytesDecompressed, std::string(kDiz).size());
  // Cut off before its central directory (an upload broken off), it is read member by member.
  const std::string whole = zipArchive({{"CHESS.EXE", "MZ"}, {"FILE_ID.DIZ", kDiz}});
  testing_support::writeFile(dir / "CUT.ZIP", whole.substr(0, whole.find("PK\x01\x02")));
  EXPECT_EQ(readingOf(dir / "CUT.ZIP").text, "CHESS 3.1 Chess for two");
}

// The directory that the library reads whole before the first member, a ZIP's central
// directory, a 7z's header or a CAB's tables, is handed to it only up to its bound: 64 KiB of a
// ZIP's (a larger one is read member by member), 16 KiB of a 7z's, unpacked, and 1024 entries
// of a CAB's (a larger one gives nothing).
TEST(FileIdDiz, BoundsTheDirectoryReadBeforeTheFirstMember) {
  if (!readsArchives()) GTEST_SKIP() << "built without libarchive: no FILE_ID.DIZ is read";
  // The central directory of the small ZIP: 46 bytes of each member's record and its name.
  const std::uint64_t smallDirectory = 46 + 9 + 46 + 11;
  const MeasuredCase cases[] = {
      {"a ZIP", zipArchive({{"CHESS.EXE", "MZ"}, {"FILE_ID.DIZ", kDiz}}),
       "CHESS 3.1 Chess for two", smallDirectory, smallDirectory},
      {"a Zip64 ZIP of 1,000 members", zipArchive(dizThenEmpty(999), ZipEnd::zip64),
       "CHESS 3.1 Chess for two", 40000, 64 * 1024},
      {"a Zip64 ZIP of 2,000 members, read member by member",
       zipArchive(dizThenEmpty(1999), ZipEnd::zip64), "CHESS 3.1 Chess for two", 0, 0},
      {"its FILE_ID.DIZ the last of them",
       zipArchive(with(others(1999), {"FILE_ID.DIZ", kDiz}), ZipEnd::zip64), std::nullopt, 0, 0},
      {"a 7z", sevenZipArchive({{"CHESS.EXE", "MZ"}, {"FILE_ID.DIZ", kDiz}}),
       "CHESS 3.1 Chess for two", 1, 1024},
      {"a 7z of 300 members", sevenZipArchive(dizThenEmpty(299)), "CHESS 3.1 Chess for two",
       1024, 16 * 1024},
      {"a 7z of 3,000 members, its header packed", sevenZipArchive(dizThenEmpty(2999)),
       std::nullopt, 0, 0},
      {"its header stored", sevenZipArchive(dizThenEmpty(2999), "copy"), std::nullopt, 0, 0},
      {"behind a self-extracting program", selfExtracting(sevenZipArchive(dizThenEmpty(2999))),
       std::nullopt, 0, 0},
      // Ten bytes of the header are not the list: its start and end, the count and its size.
      {"a 7z header of 16 KiB", sevenZipOfEmptyMembers(8 * (16 * 1024 - 10)), std::nullopt,
       16 * 1024, 16 * 1024},
      {"a byte more", sevenZipOfEmptyMembers(8 * (16 * 1024 - 9)), std::nullopt, 0, 0},
      // 8 members in each byte: the library would keep 50 MB for them.
      {"a 7z header of 64 KiB, 524,288 empty members", sevenZipOfEmptyMembers(524288),
       std::nullopt, 0, 0},
      // The CAB reader reads the tables of 1024 entries, its folder and 1023 files, no more.
      {"a CAB", cabinet(2), "CHESS 3.1 Chess for two", 0, 0},
      {"a CAB of 1023 files", cabinet(1022), "CHESS 3.1 Chess for two", 0, 0},
      {"a CAB of 1024 files", cabinet(1023), std::nullopt, 0, 0},
  };
  expectMeasured(cases, &FileIdReading::directoryBytes);
}

// Of an archive's file, or of the stream unpacked from a compressed one, the library is handed
// 2 MiB at most, besides what it seeks over: the headers it works through before it returns a
// member are bounded as the members are.
TEST(FileIdDiz, HandsTheLibraryAtMost2MiB) {
  if (!readsArchives()) GTEST_SKIP() << "built without libarchive: no FILE_ID.DIZ is read";
  const std::uint64_t twoMebibytes = 2 << 20;
  const std::string mebibyte(1 << 20, 'x');
  const std::string lhaOf8MiB = lhaHeaderOfLevel3(8 << 20);
  const MeasuredCase cases[] = {
      {"1 MiB in front", tarArchive("CHESS.EXE", mebibyte) + tarArchive("FILE_ID.DIZ", kDiz),
       "CHESS 3.1 Chess for two", 1 << 20, twoMebibytes},
      {"in a gzip", dizBehindZeros(1), "CHESS 3.1 Chess for two", 1 << 20, twoMebibytes},
      // Only blocks of 16 KiB at its start and end, of the central directory, the local
      // headers and the FILE_ID.DIZ are read.
      {"4 MiB in front of a ZIP's",
       zipArchive({{"CHESS.EXE", mebibyte + mebibyte}, {"CHESS.DAT", mebibyte + mebibyte},
                   {"FILE_ID.DIZ", kDiz}}),
       "CHESS 3.1 Chess for two", 1, 8 * 16384},
      {"an LHA extended header of 8 MiB", lhaOf8MiB + std::string(8 << 20, '\0'), std::nullopt,
       twoMebibytes, twoMebibytes},
      {"in a gzip", gzipStored(lhaOf8MiB) + gzipZeros(8 << 20), std::nullopt, twoMebibytes,
       twoMebibytes},
      {"4 MiB of RAR comment headers", rarOfComments(600000), std::nullopt, twoMebibytes,
       twoMebibytes},
  };
  expectMeasured(cases, &FileIdReading::bytesHandedOver);
}

}  // namespace
