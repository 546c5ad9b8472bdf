#include "common/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>

#include "common/program_frame.h"
#include "common/print.h"
#include "tests/support/test_support.h"
#include "tests/unit/common/raised_by.h"

namespace {

using testing_support::makeDirs;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

const Channel kOne{1};
const Channel kTwo{2};

std::vector<std::string> namesIn(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class FilesTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseFilesQuietly(); }
  TempDir dir;
};

TEST_F(FilesTest, NamesFindExistingFilesInAnyLetterCase) {
  makeDirs(dir / "Area/sub");
  writeFile(dir / "Area/sub/zorb#.DAT", "OLD\r\n");

  OpenFile(dir.path() + "\\AREA\\SUB\\ZORB#.dat", kOne, FileMode::input);
  EXPECT_EQ(ReadLine(kOne), "OLD");
  CloseFiles();

  Text dosName = "C:" + dir.path() + "\\AREA\\SUB\\ZORB#.dat";
  std::replace(dosName.begin(), dosName.end(), '/', '\\');
  OpenFile(dosName, kOne, FileMode::input);
  EXPECT_EQ(ReadLine(kOne), "OLD");
  CloseFiles();

  OpenFile(dir / "area/Sub/ZORB#.DAT", kOne, FileMode::output);
  WriteText(kOne, "NEW");
  CloseFiles();
  EXPECT_EQ(namesIn(dir / "Area/sub"), std::vector<std::string>{"zorb#.DAT"});
  EXPECT_EQ(readFile(dir / "Area/sub/zorb#.DAT"), "NEW\r\n");

  OpenFile(dir / "AREA/New.Txt  ", kOne, FileMode::output);
  CloseFiles();
  EXPECT_EQ(namesIn(dir / "Area"), (std::vector<std::string>{"New.Txt", "sub"}));
  EXPECT_TRUE(FileExists(dir / "area/NEW.TXT"));
  EXPECT_FALSE(FileExists(dir / "area/OLD.TXT"));
  EXPECT_TRUE(FileExists(dir / "area /new.txt "));
}

TEST_F(FilesTest, ExactLetterCaseIsPreferred) {
  writeFile(dir / "list.txt", "lower\r\n");
  writeFile(dir / "LIST.TXT", "upper\r\n");
  OpenFile(dir / "LIST.TXT", kOne, FileMode::input);
  EXPECT_EQ(ReadLine(kOne), "upper");
}

TEST_F(FilesTest, OpenFailuresRaiseTheirCodes) {
  makeDirs(dir / "folder");
  writeFile(dir / "here.txt", "x");
  writeFile(dir / "locked.txt", "keep");
  chmod((dir / "locked.txt").c_str(), 0444);
  struct Case {
    const char* what;
    std::function<void()> open;
    ErrorCode code;
  };
  const Case cases[] = {
      {"missing file for input", [&] { OpenFile(dir / "none.txt", kOne, FileMode::input); },
       ErrorCode::fileNotFound},
      {"missing directory for input",
       [&] { OpenFile(dir / "nodir/a.txt", kOne, FileMode::input); }, ErrorCode::pathNotFound},
      {"missing directory for output",
       [&] { OpenFile(dir / "nodir/a.txt", kOne, FileMode::output); }, ErrorCode::pathNotFound},
      {"a file used as a directory",
       [&] { OpenFile(dir / "here.txt/a.txt", kOne, FileMode::output); },
       ErrorCode::pathNotFound},
      {"directory for input", [&] { OpenFile(dir / "FOLDER", kOne, FileMode::input); },
       ErrorCode::pathFileAccessError},
      {"directory for output", [&] { OpenFile(dir / "folder", kOne, FileMode::output); },
       ErrorCode::pathFileAccessError},
      {"directory to replace", [&] { OpenFile(dir / "folder", kOne, FileMode::replace); },
       ErrorCode::pathFileAccessError},
      {"read-only file for output",
       [&] { OpenFile(dir / "LOCKED.TXT", kOne, FileMode::output); },
       ErrorCode::pathFileAccessError},
      {"read-only file to replace",
       [&] { OpenFile(dir / "locked.txt", kOne, FileMode::replace); },
       ErrorCode::pathFileAccessError},
      {"empty name", [&] { OpenFile("", kOne, FileMode::input); },
       ErrorCode::badFileNameOrNumber},
      {"channel 0", [&] { OpenFile(dir / "here.txt", Channel{0}, FileMode::input); },
       ErrorCode::badFileNameOrNumber},
      {"channel 256", [&] { OpenFile(dir / "here.txt", Channel{256}, FileMode::input); },
       ErrorCode::badFileNameOrNumber},
      {"wildcard in the name", [&] { OpenFile(dir / "*.txt", kOne, FileMode::input); },
       ErrorCode::badFileName},
      {"name ending in a separator", [&] { OpenFile(dir / "folder/", kOne, FileMode::output); },
       ErrorCode::badFileName},
      {"name with a control byte", [&] { OpenFile(dir / "a\tb", kOne, FileMode::output); },
       ErrorCode::badFileName},
  };
  for (const Case& row : cases) {
    EXPECT_EQ(raisedBy(row.open), row.code) << row.what;
    EXPECT_EQ(raisedBy([] { CloseFiles({kOne}); }), ErrorCode{0}) << row.what;
  }
  EXPECT_EQ(readFile(dir / "locked.txt"), "keep");
}

TEST_F(FilesTest, ChannelsInUseAndFilesOpenElsewhere) {
  writeFile(dir / "a.txt", "A\r\n");
  OpenFile(dir / "a.txt", kOne, FileMode::input);
  EXPECT_EQ(raisedBy([&] { OpenFile(dir / "b.txt", kOne, FileMode::output); }),
            ErrorCode::fileAlreadyOpen);
  EXPECT_EQ(raisedBy([&] { OpenFile(dir / "A.TXT", kTwo, FileMode::output); }),
            ErrorCode::fileAlreadyOpen);
  EXPECT_EQ(raisedBy([&] { DeleteFiles(dir / "A.TXT"); }), ErrorCode::fileAlreadyOpen);
  OpenFile(dir / "A.TXT", kTwo, FileMode::input);
  EXPECT_EQ(ReadLine(kTwo), "A");
  CloseFiles({kOne, kTwo, Channel{9}});
  EXPECT_EQ(raisedBy([] { CloseFiles({Channel{0}}); }), ErrorCode::badFileNameOrNumber);
}

TEST_F(FilesTest, OutputEmptiesAtOnceAndWritesAtClose) {
  writeFile(dir / "list.txt", "old contents\r\n");
  OpenFile(dir / "list.txt", kOne, FileMode::output);
  EXPECT_EQ(readFile(dir / "list.txt"), "");
  PrintStatement(kOne, {"Line"});
  CloseFiles({kOne});
  EXPECT_EQ(readFile(dir / "list.txt"), "Line\r\n");

  OpenFile(dir / "list.txt", kOne, FileMode::output);
  CloseFiles();
  EXPECT_EQ(readFile(dir / "list.txt"), "");
}

TEST_F(FilesTest, ReplaceKeepsTheOldFileUntilTheCloseSucceeds) {
  writeFile(dir / "ZORB#.DAT", "old\r\n");
  OpenFile(dir / "zorb#.dat", kOne, FileMode::replace);
  WriteText(kOne, "new");
  EXPECT_EQ(readFile(dir / "ZORB#.DAT"), "old\r\n");
  CloseFiles();
  EXPECT_EQ(readFile(dir / "ZORB#.DAT"), "new\r\n");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"ZORB#.DAT"});

  // A failing rename (the name became a directory meanwhile) leaves no temporary file.
  OpenFile(dir / "fresh.dat", kOne, FileMode::replace);
  WriteText(kOne, "data");
  makeDirs(dir / "fresh.dat/inner");
  EXPECT_EQ(raisedBy([] { CloseFiles(); }), ErrorCode::deviceIoError);
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"ZORB#.DAT", "fresh.dat"}));
}

TEST_F(FilesTest, AReplacementThatFailedToWriteIsNeverPutInPlace) {
  writeFile(dir / "ZORB#.DAT", "old catalogue\r\n");
  OpenFile(dir / "ZORB#.DAT", kOne, FileMode::replace);
  struct rlimit saved {};
  getrlimit(RLIMIT_FSIZE, &saved);
  auto previous = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 60 * 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  ErrorCode code = raisedBy([] {
    for (int i = 0; i < 1000; ++i) WriteText(kOne, Text(79, 'r'));
  });
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(code, ErrorCode::diskFull);
  EXPECT_EQ(raisedBy([] { CloseFiles(); }), ErrorCode{0});
  EXPECT_EQ(readFile(dir / "ZORB#.DAT"), "old catalogue\r\n");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"ZORB#.DAT"});
}

TEST_F(FilesTest, ShortWritesRaiseDiskFull) {
  OpenFile("/dev/full", kOne, FileMode::output);
  WriteText(kOne, "catalogue line");
  EXPECT_EQ(raisedBy([] { CloseFiles(); }), ErrorCode::diskFull);
  EXPECT_EQ(raisedBy([] { CloseFiles(); }), ErrorCode{0});

  // A large print statement flushes at once, and the failure comes with it.
  OpenFile("/dev/full", kOne, FileMode::replace);
  EXPECT_EQ(raisedBy([] { WriteText(kOne, Text(30000, 'x')); WriteText(kOne, Text(30000, 'x'));
                          WriteText(kOne, Text(30000, 'x')); }),
            ErrorCode::diskFull);
  CloseFiles();
}

TEST_F(FilesTest, DeleteFilesWithWildcardsAndItsFailures) {
  makeDirs(dir / "Sub");
  writeFile(dir / "Sub/zorb#.tmp", "");
  writeFile(dir / "Sub/OTHER.TMP", "");
  writeFile(dir / "Sub/keep.dat", "");
  writeFile(dir / "Sub/README", "");
  makeDirs(dir / "Sub/dir.tmp");
  DeleteFiles(dir / "SUB/*.TMP");
  EXPECT_EQ(namesIn(dir / "Sub"), (std::vector<std::string>{"README", "dir.tmp", "keep.dat"}));
  DeleteFiles(dir.path() + "\\sub\\KEEP.DA?");
  EXPECT_EQ(namesIn(dir / "Sub"), (std::vector<std::string>{"README", "dir.tmp"}));
  mkfifo((dir / "Sub/pipe").c_str(), 0644);
  DeleteFiles(dir / "sub/*.*");
  EXPECT_EQ(namesIn(dir / "Sub"), (std::vector<std::string>{"dir.tmp", "pipe"}));

  writeFile(dir / "ro.txt", "keep");
  chmod((dir / "ro.txt").c_str(), 0444);
  EXPECT_EQ(raisedBy([&] { DeleteFiles(dir / "missing.txt"); }), ErrorCode::fileNotFound);
  EXPECT_EQ(raisedBy([&] { DeleteFiles(dir / "*.none"); }), ErrorCode::fileNotFound);
  EXPECT_EQ(raisedBy([&] { DeleteFiles(dir / "Sub/dir.tmp"); }), ErrorCode::fileNotFound);
  EXPECT_EQ(raisedBy([&] { DeleteFiles(dir / "nodir/*.*"); }), ErrorCode::pathNotFound);
  EXPECT_EQ(raisedBy([&] { DeleteFiles(dir / "RO.TXT"); }), ErrorCode::pathFileAccessError);
  EXPECT_EQ(raisedBy([] { DeleteFiles(""); }), ErrorCode::badFileNameOrNumber);
  EXPECT_EQ(readFile(dir / "ro.txt"), "keep");
}

}  // namespace
