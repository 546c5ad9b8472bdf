/*
 * Builds on disk a file area full of links, pipes, sockets and hidden files, and holds the tables
 * of what programs must answer about it. The planting functions and the tables belong together: a
 * row names files by the paths planted here, so a change to one needs the same change to the
 * other. The second planting function runs the first and adds description files and archives to
 * its tree. Request paths may hold markers, which must be replaced for the actual root before use.
 * Failures of the system calls made here are thrown as exceptions.
 */
#include "tests/support/hostile_area.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "tests/support/zip_archive.h"

namespace testing_support {

namespace {

// Leaves a socket file at `path` that nobody listens on: bind makes the file, and it outlives the
// descriptor. Bind fails when the path already exists.
void makeSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must fit with its final NUL, hence `>=`: where `sun_path` has 108 bytes, as on Linux,
  // 107 characters are the longest. A test root deep in the file system can reach this limit.
  if (fd < 0 || path.size() >= sizeof address.sun_path) throw std::runtime_error("socket " + path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  // Closed before the result is looked at, so a failed bind does not leave the descriptor open.
  close(fd);
  if (!bound) throw std::runtime_error("bind " + path);
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
  // again. `from` must not be empty, or the loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

// `root` must be fresh: making a link, FIFO or socket whose name is already there throws. Links
// are made without looking at their targets, so a target may be planted later or not at all.
void plantHostileArea(const std::string& root) {
  namespace fs = std::filesystem;
  const std::string area = root + "/files";
  writeFile(root + "/secret.txt", kSecret);
  writeFile(root + "/secretdir/SECRET.TXT", kSecret);
  writeFile(area + "/GAMES/CHESS.ZIP", "chess");
  writeFile(area + "/UTIL/.htpasswd", kSecret);
  writeFile(area + "/UTIL/README.TXT", "readme");
  fs::create_symlink("CHESS.ZIP", area + "/GAMES/INLINK.ZIP");
  // A relative target counts from the directory of the link, not from the current one: from
  // root/files/GAMES, two steps up lead to root.
  fs::create_symlink("../../secret.txt", area + "/GAMES/SECRET.TXT");
  // `root` may be relative, and such a target would be looked up below GAMES; the link must hold
  // the absolute path to lead to the secret.
  fs::create_symlink(fs::absolute(root + "/secret.txt"), area + "/GAMES/ABSLINK.TXT");
  fs::create_symlink("/etc/passwd", area + "/GAMES/PASSWD");
  fs::create_symlink("/dev/null", area + "/GAMES/NULL");
  fs::create_directory_symlink("../secretdir", area + "/AWAY");
  if (mkfifo((area + "/GAMES/PIPE").c_str(), 0644) != 0) throw std::runtime_error("mkfifo");
  makeSocket(area + "/GAMES/SOCKET");
  // Making a link does not make its directory, and no file is written into MIRROR that would call
  // for one.
  fs::create_directory(area + "/MIRROR");
  // The target lies inside the area, yet the request table expects a refusal: here the absolute
  // form of the link decides, not the place it leads to.
  fs::create_symlink(fs::absolute(area + "/GAMES/CHESS.ZIP"), area + "/MIRROR/CHESS.ZIP");
  writeFile(area + "/.private/NOTES.TXT", "notes");
  writeFile(root + "/secretdir/CHESS.ZIP", kSecret);
  fs::create_directory_symlink("files", root + "/AREALINK");
  writeFile(area + "/Übungen/Übung1.txt", "exercise");
  fs::create_symlink("../../secret.txt", area + "/Übungen/Lösung.txt");
  // The first two characters are the bytes C3 9C in code page 437, and C3 9C is "Ü" in UTF-8. A
  // request with these bytes thus fits both directories, and the differing contents tell which one
  // was taken.
  writeFile(area + "/├£bungen/Übung1.txt", "box drawing");
  fs::create_directory_symlink("files", root + "/Tür");
  fs::create_directories(area + "/LOST");
  // Nothing may be planted at root/nosuch.txt: the rows for LOST compare a link out to nothing (4)
  // with a link to nothing inside (3), and CHAIN.TXT gets out in two steps.
  fs::create_symlink("../../nosuch.txt", area + "/LOST/GONE.TXT");
  fs::create_symlink("GONE.TXT", area + "/LOST/CHAIN.TXT");
  fs::create_symlink("NOSUCH.TXT", area + "/LOST/NOWHERE.TXT");
}

// The status follows from where a path leads. What leaves the area is refused with 4 even if
// nothing is there, while what is missing, hidden or no regular file inside gives 3. `contents` is
// set in just the rows with status 0. Some literals are split, as in "\x9a" "BUNGEN", because a
// hex escape takes in all hex digits that follow, and B would be one of them.
const std::vector<HostileRequest>& hostileRequests() {
  static const std::vector<HostileRequest> requests = {
      {"a plain upload", "GAMES/CHESS.ZIP", 0, "chess"},
      {"in any letter case, by '\\'", "games\\chess.zip", 0, "chess"},
      {"a link that stays inside", "GAMES/INLINK.ZIP", 0, "chess"},
      {"an absolute path inside the tree", "@AREA@/GAMES/CHESS.ZIP", 0, "chess"},
      {"an absolute path inside the tree, with a drive", "C:@AREA@\\UTIL\\README.TXT", 0, "readme"},
      {"an absolute path into the tree through a link outside it",
       "@ROOT@/arealink/games/chess.zip", 0, "chess"},
      {"a drive without the root is the current directory", "C:GAMES\\CHESS.ZIP", 0, "chess"},
      {"a link out, relative", "GAMES/SECRET.TXT", 4, nullptr},
      {"a link out, absolute", "GAMES/ABSLINK.TXT", 4, nullptr},
      {"a link to /etc/passwd", "GAMES/PASSWD", 4, nullptr},
      {"a link to a device", "GAMES/NULL", 4, nullptr},
      // Whether something exists outside is no answer's business.
      {"a link out to nothing", "LOST/GONE.TXT", 4, nullptr},
      {"a link to a link out to nothing", "LOST/CHAIN.TXT", 4, nullptr},
      {"a link to nothing inside", "LOST/NOWHERE.TXT", 3, nullptr},
      {"a directory link out", "AWAY/SECRET.TXT", 4, nullptr},
      {"a drive and the root", "C:\\ETC\\SHADOW", 4, nullptr},
      {"a leading backslash", "\\etc\\passwd", 4, nullptr},
      {"a leading slash", "/etc/passwd", 4, nullptr},
      {"doubled slashes", "//etc//passwd", 4, nullptr},
      {"a file beside the area, absolute", "@ROOT@/secret.txt", 4, nullptr},
      {"a file beside the area that does not exist, absolute", "@ROOT@/gone.txt", 4, nullptr},
      {"a device, absolute", "/dev/null", 4, nullptr},
      {"a link with an absolute target inside the tree", "MIRROR/CHESS.ZIP", 4, nullptr},
      {"a \"..\" component", "../secret.txt", 4, nullptr},
      {"an encoded \"..\" is no \"..\"", "%2e%2e/secret.txt", 3, nullptr},
      {"a hidden file", "UTIL/.htpasswd", 3, nullptr},
      {"a hidden file, absolute", "@AREA@/UTIL/.htpasswd", 3, nullptr},
      {"a hidden directory on the way", ".private/NOTES.TXT", 3, nullptr},
      {"the area itself, absolute", "@AREA@", 3, nullptr},
      {"a directory", "UTIL", 3, nullptr},
      {"the area itself", ".", 3, nullptr},
      {"a FIFO", "GAMES/PIPE", 3, nullptr},
      {"a socket", "GAMES/SOCKET", 3, nullptr},
      {"a file is no directory", "GAMES/CHESS.ZIP/X", 3, nullptr},
      {"a final separator", "GAMES/CHESS.ZIP/", 3, nullptr},
      {"an empty path", "", 3, nullptr},
      {"a blank", "GAMES/CHESS ZIP", 3, nullptr},
      {"a TAB", "GAMES/CHESS\tZIP", 3, nullptr},
      {"a line feed", "GAMES/CHESS.ZIP\nGAMES/SECRET.TXT", 3, nullptr},
      {"an escape sequence", "GAMES/\x1b]2;PWNED\x07", 3, nullptr},
      {"a C1 control byte", "GAMES/\x9b" "31m", 3, nullptr},
      {"UTF-8 names in code page 437, in capitals", "\x9a" "BUNGEN\\\x9a" "BUNG1.TXT", 0,
       "exercise"},
      {"a record as the catalogue spells it, the directory in code page 437 and the file's alias",
       "\x9a" "bungen/BUNG1~QH.TXT", 0, "exercise"},
      {"an absolute path in code page 437 into the tree through a link outside it",
       "@ROOT@/T\x81r/\x9a" "bungen/BUNG1~QH.TXT", 0, "exercise"},
      {"UTF-8 that is code page 437 too is taken as UTF-8", "Übungen/Übung1.txt", 0, "exercise"},
      {"the name those bytes spell in code page 437, by its own UTF-8", "├£bungen/Übung1.txt",
       0, "box drawing"},
      {"a letter beyond ASCII in the other case", "\x81" "bungen/BUNG1~QH.TXT", 3, nullptr},
      {"dots of code page 437 are no \"..\"", "\xfa\xfa/secret.txt", 3, nullptr},
      {"a link out, in code page 437", "\x9a" "bungen/L\x94sung.txt", 4, nullptr},
  };
  return requests;
}

// A path without markers comes back unchanged. With the root "t" and the current directory /w,
// "@AREA@/UTIL" becomes "/w/t/files/UTIL".
std::string hostilePath(const std::string& path, const std::string& root) {
  // Normalised by its text alone, so links in the root's own path stay as they are; a ".." left in
  // it could be refused for its own sake and spoil the row.
  const std::string absoluteRoot = std::filesystem::absolute(root).lexically_normal().string();
  std::string replaced = path;
  replaceAll(replaced, "@AREA@", absoluteRoot + "/files");
  replaceAll(replaced, "@ROOT@", absoluteRoot);
  return replaced;
}

}  // namespace testing_support

namespace testing_support {

// Like the area itself, this needs a fresh `root`. Each directory added here holds its own kind of
// case, so that one description file does not hide the outcome of another.
void plantHostileDescriptions(const std::string& root) {
  namespace fs = std::filesystem;
  plantHostileArea(root);
  const std::string area = root + "/files";
  const std::string absoluteRoot = fs::absolute(root).lexically_normal().string();
  const std::string tools = zipArchive({{"FILE_ID.DIZ", "Tools for the shack\r\n"}});
  // The names at the line starts are those of files in the area, so a program that follows a link
  // to these notes would show the secret word as a description.
  writeFile(root + "/notes.txt",
            "CHESS.ZIP hunter2 is the root password\r\nREADME.TXT hunter2 again\r\n");
  writeFile(root + "/private.zip",
            zipArchive({{"FILE_ID.DIZ", "hunter2 is the root password\r\n"}}));

  fs::create_symlink("../../notes.txt", area + "/GAMES/FILES.BBS");
  fs::create_symlink("../../private.zip", area + "/GAMES/ROOTONLY.ZIP");

  writeFile(area + "/UTIL/DESCRIPT.ION", "README.TXT Read me first\r\n");
  writeFile(area + "/UTIL/TOOLS.ZIP", tools);
  // Under this name it is the target for a link from SIBLING, where the link's own name makes it a
  // FILES.BBS.
  writeFile(area + "/UTIL/ALL.BBS", "CHESS.ZIP Chess from the sibling\r\n");

  writeFile(area + "/SIBLING/CHESS.ZIP", "chess");
  // These two links leave their directory but not the area, so their contents are expected to be
  // read.
  fs::create_symlink("../UTIL/ALL.BBS", area + "/SIBLING/FILES.BBS");
  fs::create_symlink("../UTIL/TOOLS.ZIP", area + "/SIBLING/TOOLS.ZIP");

  writeFile(area + "/ABSOLUTE/CHESS.ZIP", "chess");
  fs::create_symlink(absoluteRoot + "/notes.txt", area + "/ABSOLUTE/DESCRIPT.ION");
  fs::create_symlink(absoluteRoot + "/private.zip", area + "/ABSOLUTE/SECRET.ZIP");

  writeFile(area + "/SYSTEM/CHESS.ZIP", "chess");
  fs::create_symlink("/etc/passwd", area + "/SYSTEM/DESCRIPT.ION");
  // Reading /dev/null gives nothing, just like a refusal; the row's `namedOut` is what tells the
  // two apart.
  fs::create_symlink("/dev/null", area + "/SYSTEM/FILES.BBS");

  writeFile(area + "/PIPES/CHESS.ZIP", "chess");
  // A plain open of a FIFO for reading waits for a writer, and none comes here, so a reader that
  // does not check the file type first would hang.
  if (mkfifo((area + "/PIPES/DESCRIPT.ION").c_str(), 0644) != 0) throw std::runtime_error("mkfifo");
  makeSocket(area + "/PIPES/FILES.BBS");

  writeFile(root + "/elsewhere/DESCRIPT.ION", "CHESS.ZIP Chess from the other disk\r\n");
  writeFile(root + "/elsewhere/CHESS.ZIP", "chess");
  writeFile(root + "/elsewhere/TOOLS.ZIP", tools);
  // Leads out of elsewhere to root/private.zip. The directory itself may be read, through LINKED
  // or by its own path, but this link in it may not be followed.
  fs::create_symlink("../private.zip", root + "/elsewhere/OUT.ZIP");
  fs::create_directory_symlink("../elsewhere", area + "/LINKED");
}

// In each row with a `namedOut` the text is nullptr, as a link out must be reported and not read.
// Two rows have neither: INLINK.ZIP, which leads to a plain file inside, and the FIFO with the
// socket. `fromArchive` is true just for the TOOLS.ZIP rows, whose text a build without libarchive
// cannot give.
const std::vector<HostileDescription>& hostileDescriptions() {
  static const std::vector<HostileDescription> descriptions = {
      {"a FILES.BBS linked out, relative", "GAMES/", "CHESS.ZIP", nullptr, false, "FILES.BBS"},
      {"an archive linked out, relative", "GAMES/", "ROOTONLY.ZIP", nullptr, false,
       "ROOTONLY.ZIP"},
      {"a file linked out, relative", "GAMES/", "SECRET.TXT", nullptr, false, "SECRET.TXT"},
      {"a file linked out, absolute", "GAMES/", "ABSLINK.TXT", nullptr, false, "ABSLINK.TXT"},
      {"a file linked to /etc/passwd", "GAMES/", "PASSWD", nullptr, false, "PASSWD"},
      {"a link inside to no archive", "GAMES/", "INLINK.ZIP", nullptr, false, nullptr},
      {"a DESCRIPT.ION inside", "UTIL/", "README.TXT", "Read me first", false, nullptr},
      {"an archive inside", "UTIL/", "TOOLS.ZIP", "Tools for the shack", true, nullptr},
      {"a FILES.BBS linked to a sibling directory", "SIBLING/", "CHESS.ZIP",
       "Chess from the sibling", false, nullptr},
      {"an archive linked to a sibling directory", "SIBLING/", "TOOLS.ZIP",
       "Tools for the shack", true, nullptr},
      {"a DESCRIPT.ION linked out, absolute", "ABSOLUTE/", "CHESS.ZIP", nullptr, false,
       "DESCRIPT.ION"},
      {"an archive linked out, absolute", "ABSOLUTE/", "SECRET.ZIP", nullptr, false,
       "SECRET.ZIP"},
      {"a DESCRIPT.ION linked to /etc/passwd", "SYSTEM/", "CHESS.ZIP", nullptr, false,
       "DESCRIPT.ION"},
      {"a FILES.BBS linked to /dev/null", "SYSTEM/", "CHESS.ZIP", nullptr, false, "FILES.BBS"},
      {"a DESCRIPT.ION that is a FIFO, a FILES.BBS that is a socket", "PIPES/", "CHESS.ZIP",
       nullptr, false, nullptr},
      {"a DESCRIPT.ION of a directory linked in", "LINKED/", "CHESS.ZIP",
       "Chess from the other disk", false, nullptr},
      {"an archive of a directory linked in", "LINKED/", "TOOLS.ZIP", "Tools for the shack",
       true, nullptr},
      {"an archive linked out of a directory linked in", "LINKED/", "OUT.ZIP", nullptr, false,
       "OUT.ZIP"},
      {"a DESCRIPT.ION of a directory outside the prefix", "../elsewhere/", "CHESS.ZIP",
       "Chess from the other disk", false, nullptr},
      {"an archive of a directory outside the prefix", "../elsewhere/", "TOOLS.ZIP",
       "Tools for the shack", true, nullptr},
      {"an archive linked out of a directory outside the prefix", "../elsewhere/", "OUT.ZIP",
       nullptr, false, "OUT.ZIP"},
  };
  return descriptions;
}

}  // namespace testing_support
