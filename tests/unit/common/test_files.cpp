/*
 * Exercises opening, reading, writing, closing and deleting on real files in a temporary
 * directory. Most tests prepare the disk with plain library calls, go through a channel, and then
 * compare the bytes and the directory's names with what should be left. Failures are turned into
 * values, a code alone or a code with its cause line, so that tables of cases can compare them.
 * Channels keep their state between calls, so a test must close what it opened before using the
 * number again. When a failure shows depends on the step: names are judged at the open, buffered
 * text may fail as late as the close, and a replacement takes its place at the close.
 */
#include "common/files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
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

// Directory order is unspecified, hence the sort. It goes by bytes, so capitals come before small
// letters: "ZORB#.DAT" stands before "fresh.dat", and expected lists must be written that way.
// Links, FIFOs and directories are listed too, which is how a stray temporary file shows up.
std::vector<std::string> namesIn(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Googletest builds a new fixture for each test, so each starts with its own directory. TearDown
// also runs after a failed ASSERT and before the members are destroyed, so channels left open are
// closed while `dir` still exists.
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

  // The same file by a full DOS path: with a directory /tmp/t the name becomes
  // C:\tmp\t\AREA\SUB\ZORB#.dat. The drive letter has to drop out and the backslashes have to act
  // as separators for the open to succeed.
  Text dosName = "C:" + dir.path() + "\\AREA\\SUB\\ZORB#.dat";
  std::replace(dosName.begin(), dosName.end(), '/', '\\');
  OpenFile(dosName, kOne, FileMode::input);
  EXPECT_EQ(ReadLine(kOne), "OLD");
  CloseFiles();

  // Output under another spelling must land in the file already there. Were the name taken
  // literally, a second file would appear beside zorb#.DAT. WriteText ends the line itself: "NEW"
  // is stored as "NEW\r\n".
  OpenFile(dir / "area/Sub/ZORB#.DAT", kOne, FileMode::output);
  WriteText(kOne, "NEW");
  CloseFiles();
  EXPECT_EQ(namesIn(dir / "Area/sub"), std::vector<std::string>{"zorb#.DAT"});
  EXPECT_EQ(readFile(dir / "Area/sub/zorb#.DAT"), "NEW\r\n");

  // A file that is made new keeps the letters it was given, while its directory is matched to the
  // existing "Area". The two blanks at the end are dropped from the name.
  OpenFile(dir / "AREA/New.Txt  ", kOne, FileMode::output);
  CloseFiles();
  EXPECT_EQ(namesIn(dir / "Area"), (std::vector<std::string>{"New.Txt", "sub"}));
  EXPECT_TRUE(FileExists(dir / "area/NEW.TXT"));
  EXPECT_FALSE(FileExists(dir / "area/OLD.TXT"));
  // Blanks at the end are dropped from a directory's name as well, so "area " leads to "Area".
  EXPECT_TRUE(FileExists(dir / "area /new.txt "));
}

// The name asked for is both the exact one and the one in capitals. Asked for in small letters,
// with both files there, the capitals still win, as TheNameInCapitalsFindsWhatTheLookupFinds
// shows.
TEST_F(FilesTest, ExactLetterCaseIsPreferred) {
  writeFile(dir / "list.txt", "lower\r\n");
  writeFile(dir / "LIST.TXT", "upper\r\n");
  OpenFile(dir / "LIST.TXT", kOne, FileMode::input);
  EXPECT_EQ(ReadLine(kOne), "upper");
}

// The code and the cause line of what `operation` raises; the cause names the file as the
// program spelled it, not as it was found on disk.
struct Raised {
  // Zero stands for "nothing raised", the same convention as raisedBy, so a default Raised equals
  // the result of a call that succeeded.
  ErrorCode code{0};
  std::string cause;
  // Code and cause are both compared: the right code with another wording fails a row.
  bool operator==(const Raised&) const = default;
};

// Only RuntimeError is caught. Another exception type passes through to googletest and fails the
// test rather than looking like success.
Raised raisedWithCause(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const RuntimeError& error) {
    return {error.code, error.cause};
  }
  return {};
}

// Googletest finds this by the argument's namespace and uses it to print both sides of a failed
// comparison; without it a mismatch would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const Raised& raised) {
  return out << static_cast<int>(raised.code) << " \"" << raised.cause << "\"";
}

TEST_F(FilesTest, OpenFailuresRaiseTheirCodesAndCauses) {
  makeDirs(dir / "folder");
  writeFile(dir / "here.txt", "x");
  writeFile(dir / "locked.txt", "keep");
  // The mode bits would not stop root, yet the read-only rows run for root too and expect a cause
  // of their own, not the system's "Permission denied".
  chmod((dir / "locked.txt").c_str(), 0444);
  const std::string d = dir.path();
  struct Case {
    const char* what;
    std::function<void()> open;
    Raised raised;
  };
  // A missing last part and a missing directory share the system's text but not the code: NONE.TXT
  // gives fileNotFound, nodir/a.txt gives pathNotFound. Channels 0 and 256 lie just outside the
  // range 1 to 255. The expected causes repeat the caller's spelling, backslashes and capitals
  // included, even where part of the name was found on disk in other letters.
  const Case cases[] = {
      {"missing file for input", [&] { OpenFile(d + "/NONE.TXT", kOne, FileMode::input); },
       {ErrorCode::fileNotFound, d + "/NONE.TXT: No such file or directory"}},
      {"missing directory for input",
       [&] { OpenFile(d + "/nodir/a.txt", kOne, FileMode::input); },
       {ErrorCode::pathNotFound, d + "/nodir/a.txt: No such file or directory"}},
      {"missing directory for output",
       [&] { OpenFile(d + "\\LISTS\\ALLFILES.TXT", kOne, FileMode::output); },
       {ErrorCode::pathNotFound, d + "\\LISTS\\ALLFILES.TXT: No such file or directory"}},
      {"a file used as a directory",
       [&] { OpenFile(d + "/HERE.TXT/a.txt", kOne, FileMode::output); },
       {ErrorCode::pathNotFound, d + "/HERE.TXT/a.txt: Not a directory"}},
      {"directory for input", [&] { OpenFile(d + "/FOLDER", kOne, FileMode::input); },
       {ErrorCode::pathFileAccessError, d + "/FOLDER: Is a directory"}},
      {"directory for output", [&] { OpenFile(d + "/folder", kOne, FileMode::output); },
       {ErrorCode::pathFileAccessError, d + "/folder is a directory"}},
      {"directory to replace", [&] { OpenFile(d + "/folder", kOne, FileMode::replace); },
       {ErrorCode::pathFileAccessError, d + "/folder: Is a directory"}},
      {"read-only file for output",
       [&] { OpenFile(d + "/LOCKED.TXT", kOne, FileMode::output); },
       {ErrorCode::pathFileAccessError, d + "/LOCKED.TXT: read-only file"}},
      {"read-only file to replace",
       [&] { OpenFile(d + "/locked.txt", kOne, FileMode::replace); },
       {ErrorCode::pathFileAccessError, d + "/locked.txt: read-only file"}},
      {"empty name", [&] { OpenFile("", kOne, FileMode::input); },
       {ErrorCode::badFileNameOrNumber, "empty file name"}},
      {"channel 0", [&] { OpenFile(d + "/here.txt", Channel{0}, FileMode::input); },
       {ErrorCode::badFileNameOrNumber, "channel 0 is not a channel number (1 to 255)"}},
      {"channel 256", [&] { OpenFile(d + "/here.txt", Channel{256}, FileMode::input); },
       {ErrorCode::badFileNameOrNumber, "channel 256 is not a channel number (1 to 255)"}},
      {"wildcard in the name", [&] { OpenFile(d + "/*.txt", kOne, FileMode::input); },
       {ErrorCode::badFileName, d + "/*.txt: not a valid file name"}},
      {"name ending in a separator", [&] { OpenFile(d + "/folder/", kOne, FileMode::output); },
       {ErrorCode::badFileName, d + "/folder/: not a valid file name"}},
      {"name with a control byte", [&] { OpenFile(d + "/a\tb", kOne, FileMode::output); },
       {ErrorCode::badFileName, d + "/a\tb: not a valid file name"}},
  };
  for (const Case& row : cases) {
    EXPECT_EQ(raisedWithCause(row.open), row.raised) << row.what;
    // Closing channel 1 after a refused open must raise nothing, and the next row opens on the
    // same number.
    EXPECT_EQ(raisedBy([] { CloseFiles({kOne}); }), ErrorCode{0}) << row.what;
  }
  // The refusals came before the file was emptied, which an open for output otherwise does at
  // once.
  EXPECT_EQ(readFile(dir / "locked.txt"), "keep");
}

// A file that opens or is there by its name in capitals is taken without the lookup, which
// tries that form first; where there is none in capitals, the lookup decides as before: a link
// there that leads nowhere hides the file in small letters, and a directory is no file.
TEST_F(FilesTest, TheNameInCapitalsFindsWhatTheLookupFinds) {
  // The names below are relative, so they are looked up in the current directory. A missing
  // relative name gets that directory added to its cause, " (in ...)", which absolute names do
  // not.
  const testing_support::InDirectory here(dir.path());
  writeFile(dir / "LIST.TXT", "capitals\r\n");
  writeFile(dir / "list.txt", "small\r\n");
  writeFile(dir / "only.txt", "small only\r\n");
  writeFile(dir / "lost.txt", "hidden\r\n");
  std::filesystem::create_symlink("gone.txt", dir / "LOST.TXT");
  makeDirs(dir / "FOLDER");
  const std::string in = " (in " + dir.path() + ")";

  // "list.txt" reads LIST.TXT although a file of exactly that spelling exists. "ONLY.TXT" has no
  // file in capitals, so the lookup goes on to only.txt.
  for (const auto& [name, text] : {std::pair{"list.txt", "capitals"}, {"ONLY.TXT", "small only"}}) {
    OpenFile(name, kOne, FileMode::input);
    EXPECT_EQ(ReadLine(kOne), text) << name;
    CloseFiles();
  }
  // LOST.TXT is there as a link to nothing. It is found first, and so the open fails even though
  // lost.txt beside it could be read.
  EXPECT_EQ(raisedWithCause([] { OpenFile("lost.txt", kOne, FileMode::input); }),
            (Raised{ErrorCode::fileNotFound, "lost.txt: No such file or directory" + in}));
  EXPECT_EQ(raisedWithCause([] { OpenFile("folder", kOne, FileMode::input); }),
            (Raised{ErrorCode::pathFileAccessError, "folder: Is a directory"}));

  // Deletion follows the same order: "list.txt" removes LIST.TXT and leaves list.txt, as the names
  // below show. The dangling link and the directory do not count as files to delete, so both calls
  // report fileNotFound and change nothing.
  DeleteFiles("list.txt");
  DeleteFiles("ONLY.TXT");
  EXPECT_EQ(raisedBy([] { DeleteFiles("lost.txt"); }), ErrorCode::fileNotFound);
  EXPECT_EQ(raisedBy([] { DeleteFiles("folder"); }), ErrorCode::fileNotFound);
  EXPECT_EQ(namesIn(dir.path()),
            (std::vector<std::string>{"FOLDER", "LOST.TXT", "list.txt", "lost.txt"}));
}

// The causes of failures after the open: reading, writing, closing and deleting.
TEST_F(FilesTest, ReadWriteCloseAndDeleteFailuresNameTheirFile) {
  const std::string d = dir.path();
  writeFile(dir / "Sub/ro.txt", "keep");
  chmod((dir / "Sub/ro.txt").c_str(), 0444);
  writeFile(dir / "empty.txt", "");
  struct Case {
    const char* what;
    std::function<void()> steps;
    Raised raised;
  };
  const Case cases[] = {
      {"a close onto a full disk",
       [] {
         // /dev/full can be opened, but writes to it fail for lack of space. This short text waits
         // in the buffer, so the failure first shows in CloseFiles.
         OpenFile("/dev/full", kOne, FileMode::replace);
         WriteText(kOne, "catalogue line");
         CloseFiles();
       },
       {ErrorCode::diskFull, "/dev/full: No space left on device"}},
      {"a large write onto a full disk",
       [] {
         OpenFile("/dev/full", kTwo, FileMode::replace);
         // 3 times 30000 bytes is more than the buffer holds back, so the failure must come from a
         // WriteText; no close follows in this row that could raise it.
         for (int i = 0; i < 3; ++i) WriteText(kTwo, Text(30000, 'x'));
       },
       {ErrorCode::diskFull, "/dev/full: No space left on device"}},
      {"a read past the end",
       [&] {
         OpenFile(d + "/EMPTY.TXT", kOne, FileMode::input);
         ReadLine(kOne);
       },
       {ErrorCode::inputPastEndOfFile, d + "/EMPTY.TXT: no line left to read"}},
      {"a read on a channel not open", [] { ReadLine(Channel{7}); },
       {ErrorCode::badFileNameOrNumber, "channel 7 is not open"}},
      {"deleting a missing file", [&] { DeleteFiles(d + "/ZORB#.TMP"); },
       {ErrorCode::fileNotFound, d + "/ZORB#.TMP: No such file or directory"}},
      {"deleting in a missing directory", [&] { DeleteFiles(d + "/nodir/*.*"); },
       {ErrorCode::pathNotFound, d + "/nodir/*.*: No such file or directory"}},
      {"deleting a read-only match", [&] { DeleteFiles(d + "/SUB/*.TXT"); },
       {ErrorCode::pathFileAccessError, d + "/SUB/ro.txt: read-only file"}},
      {"deleting a file that is open",
       [&] {
         OpenFile(d + "/empty.txt", kOne, FileMode::input);
         DeleteFiles(d + "/EMPTY.*");
       },
       {ErrorCode::fileAlreadyOpen, d + "/empty.txt: open on a channel"}},
  };
  for (const Case& row : cases) {
    EXPECT_EQ(raisedWithCause(row.steps), row.raised) << row.what;
    // Some rows end with a channel still open, after a failed read or a refused deletion. It must
    // be freed, or the next row's open would raise fileAlreadyOpen.
    CloseFilesQuietly();
  }
}

// Root reads every file, so the refusal shows only for an ordinary user.
TEST_F(FilesTest, AnUnreadableFileIsRefusedWithItsCause) {
  if (geteuid() == 0) GTEST_SKIP() << "root may read any file";
  writeFile(dir / "secret.txt", "x");
  chmod((dir / "secret.txt").c_str(), 0);
  EXPECT_EQ(raisedWithCause([&] { OpenFile(dir / "SECRET.TXT", kOne, FileMode::input); }),
            (Raised{ErrorCode::pathFileAccessError, dir / "SECRET.TXT: Permission denied"}));
}

// A device that never ends would keep the line reader going for ever; pipes and /dev/null end.
TEST_F(FilesTest, InputFromADeviceThatNeverEndsIsRefused) {
  // A pseudoterminal gives the test a terminal device even where none is attached. O_NOCTTY keeps
  // it from becoming the controlling terminal, and grantpt and unlockpt must come before its other
  // side can be opened by name.
  int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const std::string tty = ptsname(terminal);
  for (const std::string& device : {std::string("/dev/zero"), std::string("/dev/urandom"), tty}) {
    EXPECT_EQ(raisedWithCause([&] { OpenFile(device, kOne, FileMode::input); }),
              (Raised{ErrorCode::deviceIoError, device + ": a device, not a file"}));
  }
  // This side stays open until the loop is over, because the name in `tty` is good only as long as
  // it is.
  close(terminal);

  OpenFile("/dev/null", kOne, FileMode::input);
  EXPECT_TRUE(AtEndOfFile(kOne));
  CloseFiles();

  // The pipe holds two lines and has no writer left once the channel is open.
  ASSERT_EQ(mkfifo((dir / "header.pipe").c_str(), 0600), 0);
  // On Linux a FIFO opened for both reading and writing does not wait for a partner; opened for
  // writing alone it would block here. The 10 bytes are two lines of 3 letters with CR LF.
  int writer = open((dir / "header.pipe").c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, "one\r\ntwo\r\n", 10), 10);
  // The channel must be open before the writer is closed: with neither end open the pipe would
  // lose its bytes, and the open would wait for a new writer.
  OpenFile(dir / "HEADER.PIPE", kOne, FileMode::input);
  // A pipe reports its end only when no writer is left. Without this close AtEndOfFile would wait
  // for ever.
  close(writer);
  EXPECT_EQ(ReadLine(kOne), "one");
  EXPECT_EQ(ReadLine(kOne), "two");
  EXPECT_TRUE(AtEndOfFile(kOne));
}

TEST_F(FilesTest, ChannelsInUseAndFilesOpenElsewhere) {
  writeFile(dir / "a.txt", "A\r\n");
  OpenFile(dir / "a.txt", kOne, FileMode::input);
  // Here the channel is taken, though b.txt is free; in the next check the channel is free but the
  // file is open under another spelling. Both give the same code.
  EXPECT_EQ(raisedBy([&] { OpenFile(dir / "b.txt", kOne, FileMode::output); }),
            ErrorCode::fileAlreadyOpen);
  EXPECT_EQ(raisedBy([&] { OpenFile(dir / "A.TXT", kTwo, FileMode::output); }),
            ErrorCode::fileAlreadyOpen);
  EXPECT_EQ(raisedBy([&] { DeleteFiles(dir / "A.TXT"); }), ErrorCode::fileAlreadyOpen);
  // Two channels may read one file at the same time; the conflict arises when the second wants to
  // write or delete it.
  OpenFile(dir / "A.TXT", kTwo, FileMode::input);
  EXPECT_EQ(ReadLine(kTwo), "A");
  // Channel 9 was not opened, and closing it is no error. Channel 0 is outside the range and is
  // refused even for a close.
  CloseFiles({kOne, kTwo, Channel{9}});
  EXPECT_EQ(raisedBy([] { CloseFiles({Channel{0}}); }), ErrorCode::badFileNameOrNumber);
}

TEST_F(FilesTest, OutputEmptiesAtOnceAndWritesAtClose) {
  writeFile(dir / "list.txt", "old contents\r\n");
  OpenFile(dir / "list.txt", kOne, FileMode::output);
  // The old contents go at the open, before a byte is written. That is the difference from
  // FileMode::replace, which keeps them until the close.
  EXPECT_EQ(readFile(dir / "list.txt"), "");
  PrintStatement(kOne, {"Line"});
  CloseFiles({kOne});
  EXPECT_EQ(readFile(dir / "list.txt"), "Line\r\n");

  // Opening and closing without a write leaves an empty file, not the earlier one.
  OpenFile(dir / "list.txt", kOne, FileMode::output);
  CloseFiles();
  EXPECT_EQ(readFile(dir / "list.txt"), "");
}

TEST_F(FilesTest, ReplaceKeepsTheOldFileUntilTheCloseSucceeds) {
  writeFile(dir / "ZORB#.DAT", "old\r\n");
  OpenFile(dir / "zorb#.dat", kOne, FileMode::replace);
  WriteText(kOne, "new");
  // The new text is in a temporary file at this point, so a reader of the catalogue still sees the
  // whole old one.
  EXPECT_EQ(readFile(dir / "ZORB#.DAT"), "old\r\n");
  CloseFiles();
  EXPECT_EQ(readFile(dir / "ZORB#.DAT"), "new\r\n");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"ZORB#.DAT"});

  // A failing rename (the name became a directory meanwhile) leaves no temporary file.
  OpenFile(dir / "fresh.dat", kOne, FileMode::replace);
  WriteText(kOne, "data");
  // The directory is made after the open has accepted the name, so nothing fails before the close
  // tries to rename a file onto it. The names checked next show that the temporary file was
  // removed on that path too.
  makeDirs(dir / "fresh.dat/inner");
  EXPECT_EQ(raisedBy([] { CloseFiles(); }), ErrorCode::deviceIoError);
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"ZORB#.DAT", "fresh.dat"}));
}

// symlink_status looks at the link itself. Plain status would follow it and describe the target,
// so the answer would be false for every link.
bool isSymlink(const std::string& path) {
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path));
}

// The host program reads the catalogue through the link: the file it leads to gets the new
// contents, and the link stays a link.
TEST_F(FilesTest, ReplacingThroughSymbolicLinksReplacesTheirTarget) {
  // Two links in a row lead to the file: bbs/ZORB#.DAT to hop, and hop to ../data/ZORB#.DAT. A
  // relative target counts from the directory the link stands in, here bbs.
  writeFile(dir / "data/ZORB#.DAT", "old\r\n");
  makeDirs(dir / "bbs");
  std::filesystem::create_symlink("../data/ZORB#.DAT", dir / "bbs/hop");
  std::filesystem::create_symlink("hop", dir / "bbs/ZORB#.DAT");

  OpenFile(dir / "BBS/zorb#.dat", kOne, FileMode::replace);
  WriteText(kOne, "new");
  // The target and the temporary file make two. Standing in the target's own directory, the
  // temporary file can be renamed over it; a rename cannot cross from one file system to another.
  ASSERT_EQ(namesIn(dir / "data").size(), 2u) << "the temporary file stands beside the target";
  EXPECT_EQ(readFile(dir / "data/ZORB#.DAT"), "old\r\n");
  CloseFiles();
  EXPECT_TRUE(isSymlink(dir / "bbs/ZORB#.DAT"));
  EXPECT_TRUE(isSymlink(dir / "bbs/hop"));
  EXPECT_EQ(readFile(dir / "data/ZORB#.DAT"), "new\r\n");
  EXPECT_EQ(namesIn(dir / "data"), std::vector<std::string>{"ZORB#.DAT"});
  EXPECT_EQ(namesIn(dir / "bbs"), (std::vector<std::string>{"ZORB#.DAT", "hop"}));

  // A link to a file not made yet makes that file; a link round in a circle is refused.
  std::filesystem::create_symlink("../data/NEW.LST", dir / "bbs/NEW.LST");
  OpenFile(dir / "bbs/new.lst", kOne, FileMode::replace);
  WriteText(kOne, "list");
  CloseFiles();
  EXPECT_TRUE(isSymlink(dir / "bbs/NEW.LST"));
  EXPECT_EQ(readFile(dir / "data/NEW.LST"), "list\r\n");
  std::filesystem::create_symlink("LOOP", dir / "bbs/LOOP");
  EXPECT_EQ(raisedWithCause([&] { OpenFile(dir / "bbs/LOOP", kOne, FileMode::replace); }),
            (Raised{ErrorCode::pathFileAccessError,
                    dir / "bbs/LOOP: Too many levels of symbolic links"}));
}

// A checked replacement takes the place only of a file its check accepts, as the channel opens
// and again as it closes; a refused file stays, with a cause that says what it is not.
TEST_F(FilesTest, ACheckedReplacementLeavesAFileItsCheckRefuses) {
  // Accepts a file whose first byte is 'L': "List" passes, "upload" does not, and neither does an
  // empty file, where read returns 0. Reading moves the descriptor's offset by one byte.
  const MayReplace startsWithL = [](int fd, const struct stat&) {
    char first = 0;
    return ::read(fd, &first, 1) == 1 && first == 'L';
  };
  writeFile(dir / "NEW.LST", "upload");
  EXPECT_EQ(raisedWithCause([&] {
              OpenCheckedReplacement(dir / "new.lst", kOne, startsWithL, "a list");
            }),
            (Raised{ErrorCode::pathFileAccessError,
                    dir / "new.lst: changed since it was checked: what stands there now is not "
                          "a list; it stays as it was and nothing is written"}));
  EXPECT_EQ(readFile(dir / "NEW.LST"), "upload");

  writeFile(dir / "LIST", "List");
  OpenCheckedReplacement(dir / "LIST", kOne, startsWithL, "a list");
  WriteText(kOne, "List anew");
  // LIST passed the check at the open; now "upload" takes its place while the channel is open. The
  // check at the close sees 'u' and refuses, so the swapped-in file survives and the new text is
  // dropped with its temporary file.
  std::filesystem::rename(dir / "NEW.LST", dir / "LIST");
  EXPECT_EQ(raisedWithCause([] { CloseFiles(); }),
            (Raised{ErrorCode::pathFileAccessError,
                    dir / "LIST: swapped while the new file was written: what stood there then "
                          "is not a list; it stays as it was and nothing is written"}));
  EXPECT_EQ(readFile(dir / "LIST"), "upload");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"LIST"});

  // A device is refused, not written directly as an unchecked replacement writes it.
  EXPECT_EQ(raisedBy([&] { OpenCheckedReplacement("/dev/full", kOne, startsWithL, "a list"); }),
            ErrorCode::pathFileAccessError);
  // The refused close has freed channel 1, so it can be opened again. This check accepts whatever
  // stands there, and "upload" is replaced.
  OpenCheckedReplacement(dir / "LIST", kOne, [](int, const struct stat&) { return true; }, "x");
  WriteText(kOne, "List");
  CloseFiles();
  EXPECT_EQ(readFile(dir / "LIST"), "List\r\n");
}

// Plain output (the scan file) and the input of a working file take only a regular file with
// one link: never a link into another file, whether that file exists or not, a second name of
// one, or a FIFO that would keep the run waiting.
TEST_F(FilesTest, WorkingFilesAreOnlyRegularFilesWithOneLink) {
  writeFile(dir / "precious.txt", "keep\r\n");
  std::filesystem::create_symlink("precious.txt", dir / "ZORB#.TMP");
  // An ordinary creating open would follow this link and make made.txt. That name is absent from
  // the listing at the end, which shows that nothing was made through it.
  std::filesystem::create_symlink("made.txt", dir / "dangling.tmp");
  // A hard link is a regular file by its type; only the link count of 2 gives it away. Emptying it
  // would empty precious.txt, the same file under another name.
  std::filesystem::create_hard_link(dir / "precious.txt", dir / "HARD.TMP");
  ASSERT_EQ(mkfifo((dir / "FIFO.TMP").c_str(), 0600), 0);
  EXPECT_EQ(raisedWithCause([&] { OpenFile(dir / "zorb#.tmp", kOne, FileMode::output); }),
            (Raised{ErrorCode::pathFileAccessError, dir / "zorb#.tmp is a symbolic link"}));
  EXPECT_EQ(raisedBy([&] { OpenFile(dir / "DANGLING.TMP", kOne, FileMode::output); }),
            ErrorCode::pathFileAccessError);
  EXPECT_EQ(raisedWithCause([&] { OpenFile(dir / "HARD.TMP", kOne, FileMode::output); }),
            (Raised{ErrorCode::pathFileAccessError, dir / "HARD.TMP has 2 links"}));
  EXPECT_EQ(raisedWithCause([&] { OpenFile(dir / "FIFO.TMP", kOne, FileMode::output); }),
            (Raised{ErrorCode::pathFileAccessError, dir / "FIFO.TMP is a FIFO"}));
  // The working file's input refuses the same three kinds. For the FIFO this has to happen without
  // waiting: it has no writer, and an ordinary open for reading would block.
  for (const char* name : {"ZORB#.TMP", "HARD.TMP", "FIFO.TMP"}) {
    EXPECT_EQ(raisedBy([&] { OpenFile(dir / name, kOne, FileMode::workingFileInput); }),
              ErrorCode::pathFileAccessError)
        << name;
  }
  EXPECT_EQ(readFile(dir / "precious.txt"), "keep\r\n");
  EXPECT_TRUE(isSymlink(dir / "ZORB#.TMP"));
  EXPECT_EQ(namesIn(dir.path()),
            (std::vector<std::string>{"FIFO.TMP", "HARD.TMP", "ZORB#.TMP", "dangling.tmp",
                                      "precious.txt"}));
}

// The catalogue and the archive are read and replaced only as regular files, also through a
// link: anything else at the name is refused with what it is, before a byte is read or written,
// and stays as it was.
TEST_F(FilesTest, CatalogueFilesAreOnlyRegularFiles) {
  writeFile(dir / "real.dat", "keep\r\n");
  std::filesystem::create_symlink("real.dat", dir / "LINKED.DAT");
  std::filesystem::create_symlink("/dev/null", dir / "NULL.DAT");
  std::filesystem::create_symlink("nowhere/X.DAT", dir / "DANGLING.DAT");
  std::filesystem::create_directory(dir / "FOLDER.DAT");
  ASSERT_EQ(mkfifo((dir / "FIFO.DAT").c_str(), 0600), 0);
  // An empty cause marks a name that is accepted. The inputs may fail with another text than the
  // replacement, as for the directory and the dangling link, where the open itself reports the
  // error.
  const struct {
    const char* name;
    const char* cause;      // of the replacement's refusal; "" for a file taken
    const char* readCause;  // of the input's refusal, the same when null
  } cases[] = {
      {"LINKED.DAT", "", ""},
      {"NULL.DAT", " is a device", nullptr},
      {"/dev/null", " is a device", nullptr},
      {"FIFO.DAT", " is a FIFO", nullptr},
      {"FOLDER.DAT", " is a directory", ": Is a directory"},
      // No file to read: the open says so.
      {"DANGLING.DAT", " is a symbolic link that leads to no file",
       ": No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name[0] == '/' ? std::string(c.name) : dir / c.name;
    const Raised refused{ErrorCode::pathFileAccessError, name + c.cause};
    // Reading comes before replacing in each row, since LINKED.DAT must still give "keep" here and
    // holds "anew" afterwards. For the inputs only the cause is compared, not the code.
    for (const FileMode mode : {FileMode::ownFileInput, FileMode::ownCatalogueInput}) {
      if (*c.cause == '\0') {
        EXPECT_EQ(ReadAllLines(name, kOne, mode), std::vector<Text>{"keep"});
      } else {
        EXPECT_EQ(raisedWithCause([&] { OpenFile(name, kOne, mode); }).cause,
                  name + (c.readCause == nullptr ? c.cause : c.readCause));
      }
    }
    if (*c.cause == '\0') {
      OpenFile(name, kOne, FileMode::ownFileReplace);
      WriteText(kOne, "anew");
      CloseFiles();
    } else {
      EXPECT_EQ(raisedWithCause([&] { OpenFile(name, kOne, FileMode::ownFileReplace); }),
                refused);
    }
  }
  EXPECT_EQ(readFile(dir / "real.dat"), "anew\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "LINKED.DAT"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "FOLDER.DAT"));
  EXPECT_EQ(namesIn(dir.path()),
            (std::vector<std::string>{"DANGLING.DAT", "FIFO.DAT", "FOLDER.DAT", "LINKED.DAT",
                                      "NULL.DAT", "real.dat"}));
}

// The id of a process that has ended, so that no process of that id runs now.
std::string endedProcessId() {
  // waitpid is what frees the id: until then the ended child stays in the process table and would
  // still seem to exist. _exit leaves out the exit handlers and buffers copied from the test
  // program.
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return std::to_string(child);
}

// What killed runs left beside the catalogue goes; anything else of a similar name stays, and
// so does the temporary file of a process that still runs: of this process, of another one
// of this user (the test's parent), or of one this user may not signal (process 1).
TEST_F(FilesTest, LeftoverReplacementsOfKilledRunsAreRemoved) {
  writeFile(dir / "data/ZORB#.DAT", "catalogue\r\n");
  makeDirs(dir / "bbs");
  std::filesystem::create_symlink("../data/ZORB#.DAT", dir / "bbs/ZORB#.DAT");
  const std::string ended = endedProcessId();
  // A leftover's name is the target's name in any letter case, then ".tmp-", a process id, "-" and
  // a number. The id must belong to no running process.
  const std::vector<std::string> leftovers{"ZORB#.DAT.tmp-" + ended + "-1",
                                           "zorb#.dat.tmp-" + ended + "-12"};
  for (const std::string& name : leftovers) writeFile(dir / ("data/" + name), "half");
  // Entries are used by index below, so a new one belongs at the end. 1 to 3 are incomplete or
  // malformed, 4 becomes a directory, 5 a link, 6 belongs to another file name, and 7 and 8 carry
  // ids of running processes.
  const std::vector<std::string> kept{"ZORB#.DAT",
                                      "ZORB#.DAT.tmp-",
                                      "ZORB#.DAT.tmp-" + ended,
                                      "ZORB#.DAT.tmp-" + ended + "-x",
                                      "ZORB#.DAT.tmp-" + ended + "-2",
                                      "ZORB#.DAT.tmp-" + ended + "-3",
                                      "ZORB#.OLD.tmp-" + ended + "-1",
                                      "ZORB#.DAT.tmp-" + std::to_string(getppid()) + "-1",
                                      "ZORB#.DAT.tmp-1-1"};
  for (const std::string& name : {kept[1], kept[2], kept[3], kept[6], kept[7], kept[8]}) {
    writeFile(dir / ("data/" + name), "not a leftover");
  }
  makeDirs(dir / ("data/" + kept[4]));
  std::filesystem::create_symlink("ZORB#.DAT", dir / ("data/" + kept[5]));
  std::vector<std::string> expected = kept;
  // Giving a file to another user takes root, so this case is added only then: right form, ended
  // process, but another owner, and it has to stay.
  if (geteuid() == 0) {
    const std::string othersFile = "ZORB#.DAT.tmp-" + ended + "-4";
    writeFile(dir / ("data/" + othersFile), "another user's");
    ASSERT_EQ(chown((dir / ("data/" + othersFile)).c_str(), 12345, 12345), 0);
    expected.push_back(othersFile);
  }
  // The open replacement puts this process's own temporary file into data. For an ordinary user
  // that makes 12 names: 9 kept, 2 leftovers and this one; 10 must remain.
  OpenFile(dir / "data/ZORB#.DAT", kOne, FileMode::replace);
  WriteText(kOne, "new catalogue");
  std::vector<std::string> before = namesIn(dir / "data");

  // Called with the link's name in other letters, the clean-up has to work in data, where the
  // target lies, and not in bbs.
  RemoveLeftoverReplacements(dir / "BBS/zorb#.dat");
  std::vector<std::string> after = namesIn(dir / "data");
  for (const std::string& name : leftovers) {
    EXPECT_EQ(std::count(after.begin(), after.end(), name), 0) << name;
  }
  for (const std::string& name : expected) {
    EXPECT_EQ(std::count(after.begin(), after.end(), name), 1) << name;
  }
  EXPECT_EQ(after.size(), before.size() - leftovers.size()) << "our own temporary file stays";
  // The close still has to find its temporary file to rename it; had the clean-up taken it, the
  // new catalogue would be lost.
  CloseFiles();
  EXPECT_EQ(readFile(dir / "data/ZORB#.DAT"), "new catalogue\r\n");

  // A missing directory holds no leftovers and is passed over, while a wildcard is a bad name and
  // raises.
  EXPECT_EQ(raisedBy([&] { RemoveLeftoverReplacements(dir / "nodir/ZORB#.DAT"); }),
            ErrorCode{0});
  EXPECT_EQ(raisedBy([] { RemoveLeftoverReplacements("ZORB*.DAT"); }), ErrorCode::badFileName);
}

TEST_F(FilesTest, AReplacementThatFailedToWriteIsNeverPutInPlace) {
  writeFile(dir / "ZORB#.DAT", "old catalogue\r\n");
  OpenFile(dir / "ZORB#.DAT", kOne, FileMode::replace);
  struct rlimit saved {};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Going over the file size limit sends SIGXFSZ, which by default ends the process. Ignored, it
  // lets the write fail with an error instead.
  auto previous = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered, so that it can be raised again. 60 * 1024 is 61440 bytes; 1000
  // lines of 79 characters and CR LF come to 81000, and the limit is passed within the 759th line.
  small.rlim_cur = 60 * 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  ErrorCode code = raisedBy([] {
    for (int i = 0; i < 1000; ++i) WriteText(kOne, Text(79, 'r'));
  });
  // The limit holds for the whole process, so it is put back before any check can fail or write a
  // report.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(code, ErrorCode::diskFull);
  // The failure was reported by the write, and the close does not raise it again. It must not
  // rename the cut file either: the old catalogue stays and the temporary file goes.
  EXPECT_EQ(raisedBy([] { CloseFiles(); }), ErrorCode{0});
  EXPECT_EQ(readFile(dir / "ZORB#.DAT"), "old catalogue\r\n");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"ZORB#.DAT"});
}

TEST_F(FilesTest, ShortWritesRaiseDiskFull) {
  OpenFile("/dev/full", kOne, FileMode::replace);
  WriteText(kOne, "catalogue line");
  EXPECT_EQ(raisedBy([] { CloseFiles(); }), ErrorCode::diskFull);
  // A close that failed has still freed the channel, so a second one finds nothing to report.
  EXPECT_EQ(raisedBy([] { CloseFiles(); }), ErrorCode{0});

  // A large print statement flushes at once, and the failure comes with it.
  OpenFile("/dev/full", kOne, FileMode::replace);
  EXPECT_EQ(raisedBy([] { WriteText(kOne, Text(30000, 'x')); WriteText(kOne, Text(30000, 'x'));
                          WriteText(kOne, Text(30000, 'x')); }),
            ErrorCode::diskFull);
  // The write has already raised the error; were the close to raise it again, the exception would
  // fail the test.
  CloseFiles();
}

TEST_F(FilesTest, DeleteFilesWithWildcardsAndItsFailures) {
  makeDirs(dir / "Sub");
  writeFile(dir / "Sub/zorb#.tmp", "");
  writeFile(dir / "Sub/OTHER.TMP", "");
  writeFile(dir / "Sub/keep.dat", "");
  writeFile(dir / "Sub/README", "");
  makeDirs(dir / "Sub/dir.tmp");
  // The pattern matches in any letter case, so zorb#.tmp and OTHER.TMP both go. dir.tmp matches as
  // well but is a directory and stays.
  DeleteFiles(dir / "SUB/*.TMP");
  EXPECT_EQ(namesIn(dir / "Sub"), (std::vector<std::string>{"README", "dir.tmp", "keep.dat"}));
  DeleteFiles(dir.path() + "\\sub\\KEEP.DA?");
  EXPECT_EQ(namesIn(dir / "Sub"), (std::vector<std::string>{"README", "dir.tmp"}));
  mkfifo((dir / "Sub/pipe").c_str(), 0644);
  // As in DOS, *.* also takes names without a dot, such as README. The FIFO stays, because only
  // regular files are deleted.
  DeleteFiles(dir / "sub/*.*");
  EXPECT_EQ(namesIn(dir / "Sub"), (std::vector<std::string>{"dir.tmp", "pipe"}));

  // Unix lets a file be unlinked when its directory is writable, whatever the file's own mode. The
  // refusal of RO.TXT below therefore rests on a look at the file's mode.
  writeFile(dir / "ro.txt", "keep");
  chmod((dir / "ro.txt").c_str(), 0444);
  EXPECT_EQ(raisedBy([&] { DeleteFiles(dir / "missing.txt"); }), ErrorCode::fileNotFound);
  EXPECT_EQ(raisedBy([&] { DeleteFiles(dir / "*.none"); }), ErrorCode::fileNotFound);
  // The name exists, but only as a directory, which counts as no match: the code is fileNotFound.
  // pathNotFound is for a directory part that is missing, as in the next check.
  EXPECT_EQ(raisedBy([&] { DeleteFiles(dir / "Sub/dir.tmp"); }), ErrorCode::fileNotFound);
  EXPECT_EQ(raisedBy([&] { DeleteFiles(dir / "nodir/*.*"); }), ErrorCode::pathNotFound);
  EXPECT_EQ(raisedBy([&] { DeleteFiles(dir / "RO.TXT"); }), ErrorCode::pathFileAccessError);
  EXPECT_EQ(raisedBy([] { DeleteFiles(""); }), ErrorCode::badFileNameOrNumber);
  EXPECT_EQ(readFile(dir / "ro.txt"), "keep");
}

}  // namespace
