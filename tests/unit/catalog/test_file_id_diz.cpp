// FILE_ID.DIZ out of real archives: where the member may stand, what it may be called, and the
// archives that give nothing (damaged, encrypted, too large, not archives at all).
#include "catalog/file_id_diz.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/support/zip_archive.h"

namespace {

using testing_support::ZipMember;
using testing_support::zipArchive;

const std::string kDiz = "CHESS 3.1\r\n\r\nChess for two\r\n";

std::vector<ZipMember> others(int count) {
  std::vector<ZipMember> members;
  for (int i = 0; i < count; ++i) members.push_back({"F" + std::to_string(i) + ".TXT", "x"});
  return members;
}

std::vector<ZipMember> with(std::vector<ZipMember> members, ZipMember member) {
  members.push_back(std::move(member));
  return members;
}

// A TAR archive of one member: its 512-byte header, then the member's blocks.
std::string tarArchive(const std::string& name, const std::string& bytes) {
  std::string header(512, '\0');
  header.replace(0, name.size(), name);
  header.replace(100, 7, "0000644");
  header.replace(108, 7, "0000000");
  header.replace(116, 7, "0000000");
  char number[16];
  std::snprintf(number, sizeof number, "%011o", static_cast<unsigned>(bytes.size()));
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
  std::string member = bytes + std::string((512 - bytes.size() % 512) % 512, '\0');
  return header + member;
}

// The description of the file at `path`, opened as the merge opens it (without waiting for a
// pipe); a file that cannot be opened hands over no descriptor.
std::optional<Text> describedFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  std::optional<Text> text = fileIdDescription(fd);
  if (fd >= 0) close(fd);
  return text;
}

struct DizCase {
  const char* what;
  std::string bytes;
  std::optional<Text> text;
};

TEST(FileIdDiz, ReadsTheMemberOfAnArchive) {
  if (!readsArchives()) GTEST_SKIP() << "built without libarchive: no FILE_ID.DIZ is read";
  const std::string archive = zipArchive({{"CHESS.EXE", "MZ"}, {"FILE_ID.DIZ", kDiz}});
  const DizCase cases[] = {
      {"joined lines", archive, "CHESS 3.1 Chess for two"},
      {"a TAR", tarArchive("FILE_ID.DIZ", kDiz), "CHESS 3.1 Chess for two"},
      {"small letters", zipArchive({{"file_id.diz", kDiz}}), "CHESS 3.1 Chess for two"},
      {"the 16th member", zipArchive(with(others(15), {"FILE_ID.DIZ", kDiz})),
       "CHESS 3.1 Chess for two"},
      {"the 17th member is too far", zipArchive(with(others(16), {"FILE_ID.DIZ", kDiz})),
       std::nullopt},
      {"not at the top", zipArchive({{"CHESS/FILE_ID.DIZ", kDiz}}), std::nullopt},
      {"encrypted", zipArchive({{"FILE_ID.DIZ", kDiz, true}}), std::nullopt},
      {"cut short", archive.substr(0, 50), std::nullopt},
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

}  // namespace
