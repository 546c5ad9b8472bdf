// `belkun --resolve`: the host file of a DOS path, found as belkun finds its own path (the
// shared table of host trees), what it does not find because no listing names it, and the
// paths it refuses because they lead out of the tree (the hostile area's table and more).
#include "lister/host_path_resolver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "names/dos_path.h"
#include "tests/support/dos_name_cases.h"
#include "tests/support/hostile_area.h"
#include "tests/support/test_support.h"

namespace {

using belkun::exitNoSuchFile;
using belkun::exitRefused;
using belkun::exitResolved;
using belkun::resolveHostPath;
using testing_support::InDirectory;
using testing_support::TempDir;
using testing_support::writeFile;

// stat follows symbolic links, so a link to a directory counts as one. When stat fails, the &&
// stops before info is read and the answer is false.
bool isDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

TEST(HostPathResolver, FindsWhatTheTableOfHostTreesFinds) {
  for (const auto& c : testing_support::dosNameCases()) {
    TempDir tree;
    makeTree(tree, c);
    InDirectory in(tree.path());
    const belkun::Resolution directory = resolveHostPath(c.dosPath);
    if (c.hostPath == nullptr) {
      // The table's paths that name no directory name a file or nothing.
      EXPECT_TRUE(directory.status == exitNoSuchFile || !isDirectory(directory.hostPath))
          << c.what;
      continue;
    }
    // A directory is nothing to download.
    EXPECT_EQ(directory.status, exitNoSuchFile) << c.what;
    // Each listed name finds a file of its own in that directory, by '\' or '/'.
    std::istringstream listing(c.listing);
    std::string listed;
    std::string previous;
    while (listing >> listed) {
      for (const char* separator : {"\\", "/"}) {
        const belkun::Resolution file = resolveHostPath(std::string(c.dosPath) + separator + listed);
        EXPECT_EQ(file.status, exitResolved) << c.what << ": " << listed;
        EXPECT_EQ(std::filesystem::path(file.hostPath).parent_path(), c.hostPath) << c.what;
        EXPECT_NE(file.hostPath, previous) << c.what << ": " << listed;
        if (*separator == '/') previous = file.hostPath;
      }
    }
  }
}

TEST(HostPathResolver, AbsoluteInAbsoluteOut) {
  TempDir tree;
  writeFile(tree / "FILES/util/packet_terminal_setup.txt", "x");
  InDirectory in(tree.path());
  // Asked from the system after entering the tree, because the answer has symbolic links resolved
  // and may differ from tree.path().
  const std::string absolute = std::filesystem::current_path().string();
  // The second path adds a drive, mixes both separators and writes the alias in lower case. Both
  // paths lead to the same file in the host's own spelling, without the drive.
  for (const std::string& path : {absolute + "/files/UTIL/PACKE~OU.TXT", "C:" + absolute + "\\FILES\\util\\packe~ou.txt"}) {
    const belkun::Resolution resolved = resolveHostPath(path);
    EXPECT_EQ(resolved.status, exitResolved) << path;
    EXPECT_EQ(resolved.hostPath, absolute + "/FILES/util/packet_terminal_setup.txt") << path;
  }
  // The "." components drop out, and the result stays relative like the path asked for.
  EXPECT_EQ(resolveHostPath(".\\files\\.\\util\\PACKE~OU.TXT").hostPath,
            "FILES/util/packet_terminal_setup.txt");
}

// Every request of the hostile area: the answer names the file with the contents the table
// gives, absolute (from the tree's real path) when the request was.
TEST(HostPathResolver, AnswersEveryRequestOfTheHostileArea) {
  TempDir root;
  testing_support::plantHostileArea(root.path());
  InDirectory in(root / "files");
  const std::string tree = std::filesystem::canonical(".").string();
  for (const testing_support::HostileRequest& request : testing_support::hostileRequests()) {
    const std::string path = testing_support::hostilePath(request.path, root.path());
    const belkun::Resolution resolved = resolveHostPath(path);
    EXPECT_EQ(resolved.status, request.status) << request.what;
    if (resolved.status != exitResolved) {
      EXPECT_EQ(resolved.hostPath, "") << request.what;
      EXPECT_NE(resolved.cause, "") << request.what;
      continue;
    }
    EXPECT_EQ(testing_support::readFile(resolved.hostPath), request.contents) << request.what;
    EXPECT_EQ(resolved.hostPath.starts_with(tree + "/"), dos_names::splitDosPath(path).fromRoot)
        << request.what;
  }
}

// Beyond the hostile area: links that stay inside, names that are not there, and the cause
// that names the component or link that is refused.
TEST(HostPathResolver, RefusesWhatLeadsOutOfTheTree) {
  TempDir outside;
  writeFile(outside / "secret.txt", "x");
  TempDir tree;
  writeFile(tree / "FILES/GAMES/CHESS.ZIP", "x");
  writeFile(tree / "FILES/.git/config", "x");
  std::filesystem::create_directory_symlink("GAMES", tree / "FILES/PLAY");
  std::filesystem::create_symlink("../GAMES/CHESS.ZIP", tree / "FILES/GAMES/LINK.ZIP");
  std::filesystem::create_symlink(outside / "secret.txt", tree / "FILES/GAMES/SECRET.TXT");
  std::filesystem::create_symlink(tree / "FILES/GAMES/CHESS.ZIP",
                                  tree / "FILES/GAMES/ABSOLUTE.ZIP");
  std::filesystem::create_directory_symlink(outside.path(), tree / "FILES/AWAY");
  std::filesystem::create_symlink("NOWHERE", tree / "FILES/GAMES/DANGLING");
  InDirectory in(tree.path());
  const struct {
    const char* path;
    int status;
    const char* hostPathOrCause;
  } cases[] = {
      // Links that stay in the tree are followed.
      {"files\\play\\chess.zip", exitResolved, "FILES/PLAY/CHESS.ZIP"},
      {"FILES/GAMES/LINK.ZIP", exitResolved, "FILES/GAMES/LINK.ZIP"},
      {"FILES/GAMES/GONE.ZIP", exitNoSuchFile, "no such file"},
      {"FILES/GAMES/DANGLING", exitNoSuchFile, "no such file"},
      {"FILES/GAMES/*.ZIP", exitNoSuchFile, "no such file"},
      {"FILES/.git/config", exitNoSuchFile, "no such file"},
      {"FILES/GAMES/../GAMES/CHESS.ZIP", exitRefused, "a \"..\" component leads out of the tree"},
      {"FILES/NONE/../GAMES/CHESS.ZIP", exitRefused, "a \"..\" component leads out of the tree"},
      {"\\ETC\\PASSWD", exitRefused, "leads outside the current directory's tree"},
      {"FILES/GAMES/SECRET.TXT", exitRefused,
       "the symbolic link FILES/GAMES/SECRET.TXT leads outside the current directory's tree"},
      {"FILES/AWAY/SECRET.TXT", exitRefused,
       "the symbolic link FILES/AWAY leads outside the current directory's tree"},
      // Never followed beneath the tree, so refused by --send as well.
      {"FILES/GAMES/ABSOLUTE.ZIP", exitRefused,
       "the symbolic link FILES/GAMES/ABSOLUTE.ZIP has an absolute target, which is not followed"},
  };
  for (const auto& row : cases) {
    const belkun::Resolution resolved = resolveHostPath(row.path);
    EXPECT_EQ(resolved.status, row.status) << row.path;
    EXPECT_EQ(row.status == exitResolved ? resolved.hostPath : resolved.cause, row.hostPathOrCause)
        << row.path;
  }
}

}  // namespace
