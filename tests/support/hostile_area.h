#pragma once
// One file area as a hostile board user leaves it, beside a secret of the host: links that
// lead out (relative, absolute, to a directory, to /etc/passwd, to a device), hidden files,
// a FIFO, a socket, directories, and files that stay inside. Every entry point that takes a
// name from the area is run against the same table: the resolver and `belkun --send`, the
// opening of description files and archives, and `kolvar --check`.
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace testing_support {

// The tree made by plantHostileArea(root):
//   root/secret.txt              kSecret, the host's secret beside the area
//   root/secretdir/SECRET.TXT    kSecret
//   root/files/                  the file area (the current directory of the download helper)
//     GAMES/CHESS.ZIP            "chess", a plain upload
//     GAMES/INLINK.ZIP           -> CHESS.ZIP, a link that stays inside
//     GAMES/SECRET.TXT           -> ../../secret.txt
//     GAMES/ABSLINK.TXT          -> root/secret.txt, written absolute
//     GAMES/PASSWD               -> /etc/passwd
//     GAMES/NULL                 -> /dev/null
//     GAMES/PIPE                 a FIFO
//     GAMES/SOCKET               a socket
//     UTIL/.htpasswd             kSecret, hidden
//     UTIL/README.TXT            "readme"
//     AWAY                       -> ../secretdir, a directory link out
//     MIRROR/CHESS.ZIP           -> root/files/GAMES/CHESS.ZIP, written absolute
//     .private/NOTES.TXT         "notes", in a hidden directory
//   root/secretdir/CHESS.ZIP     kSecret, where GAMES/CHESS.ZIP leads when AWAY is swapped in
//   root/AREALINK                -> files, a way into the area from outside it
//   root/files/Übungen/          a directory of UTF-8 letters (9A "bungen" in code page 437)
//     Übung1.txt                 "exercise", listed as BUNG1~QH.TXT
//     Lösung.txt                 -> ../../secret.txt
//   root/files/├£bungen/         whose name in code page 437 is the bytes of "Übungen" in UTF-8
//     Übung1.txt                 "box drawing"
//   root/Tür                     -> files, a way into the area of UTF-8 letters
//   root/files/LOST/GONE.TXT     -> ../../nosuch.txt, a link out to nothing
//     CHAIN.TXT                  -> GONE.TXT
//     NOWHERE.TXT                -> NOSUCH.TXT, a link to nothing inside
inline constexpr const char* kSecret = "root:*:hunter2\n";
void plantHostileArea(const std::string& root);

// What a download request for `path` (as a user types it, relative to root/files, run there)
// must answer. "@AREA@" stands for the absolute path of root/files, "@ROOT@" for that of root.
struct HostileRequest {
  const char* what;
  const char* path;
  int status;            // belkun --resolve and --send: 0 found, 3 no such file, 4 refused
  const char* contents;  // what --send copies when found
};
const std::vector<HostileRequest>& hostileRequests();

// `path` with "@AREA@" and "@ROOT@" replaced for the tree planted at `root`.
std::string hostilePath(const std::string& path, const std::string& root);

}  // namespace testing_support

namespace testing_support {

// Description files and archives planted by plantHostileDescriptions(root), which plants the
// hostile area first and then, beside root/secret.txt:
//   root/notes.txt              descriptions that give the secret away ("CHESS.ZIP hunter2 ...")
//   root/private.zip            an archive whose FILE_ID.DIZ gives it away
//   root/elsewhere/             a directory of another disk, linked in as files/LINKED
// and in the area description files and archives inside, linked out (relative, absolute, to
// /etc/passwd, to /dev/null), linked to a sibling directory, a FIFO and a socket. Each row is
// one of them, or one file of the hostile area taken for an archive, with what the file
// `file` of the directory `entry` must get from it.
inline constexpr const char* kSecretWord = "hunter2";
void plantHostileDescriptions(const std::string& root);

struct HostileDescription {
  const char* what;
  const char* entry;     // the directory as ZORB.CNF names it below the prefix root/files/
  const char* file;      // the host name of the described file, which is its listed name too
  const char* text;      // its description; nullptr for none
  bool fromArchive;      // `text` is a FILE_ID.DIZ, read only by a build with libarchive
  const char* namedOut;  // what `kolvar --check` names as a link out of the area, or nullptr
};
const std::vector<HostileDescription>& hostileDescriptions();

}  // namespace testing_support
