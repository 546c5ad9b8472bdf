#pragma once
// What the disk says about the file names of a run, for the check of the settings and for the
// list names that would overwrite a file the run reads. Names are found as OpenFile finds them:
// in any letter case, with '\' or '/' between the components.
#include <sys/stat.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "common/text.h"

enum class FileKind {
  notAName,          // no file can have this name (empty, wildcards, no last component)
  missing,           // the directories exist, the file does not
  missingDirectory,  // a directory in the name does not exist
  directory,
  unreadable,
  device,  // neither a plain file nor a pipe nor /dev/null: the run refuses to read it
  empty,   // no line before the end of its data (no byte, a Ctrl-Z first, a byte-order mark
           // alone; /dev/null)
  readable,
};

struct FileFacts {
  FileKind kind;
  // Equal for two names of the same file on disk (other letter case, another path, a link),
  // also when the file does not exist yet (a dangling link names the file it leads to); empty
  // when the name leads nowhere.
  std::string identity;
  // A plain file (or a link to one) that a list may replace: an empty one (no byte), or one
  // whose first 64 KiB hold the title block that every list has below its header text: a rule
  // line, one line (the heading of whichever VOSTRANE.PAR wrote it), a rule line.
  bool replaceableByList = false;
  // A header text that is a plain file: the bytes its lines take in a list (ListedText).
  std::size_t bytesInList = 0;
};

using DiskFacts = std::map<Text, FileFacts>;

// How far a file is read to tell a list: the title block follows the header text, and an upload
// of any size costs no more than this. A header text that would put the title block beyond it
// is refused, or the next run would not know the list.
inline constexpr std::size_t kListLookLimit = 64 * 1024;

// Whether a list may replace the file open at `fd` (read from its start), `info` being its
// fstat: a plain file that is empty or holds the title block within its first 64 KiB. Asked of
// the file at a list's name when the list is opened and again as it is renamed into its place.
bool listMayReplace(int fd, const struct stat& info);

FileFacts lookUpFile(const Text& name);

// The names whose facts a check needs: the lists, each also told whether a list may replace
// it, the header texts, each also measured, and the files a list must not replace, which are
// never read for it.
struct NamesToLookUp {
  std::vector<Text> lists;
  std::vector<Text> headers;
  std::vector<Text> guarded;
};
DiskFacts lookUpFiles(const NamesToLookUp& names);
