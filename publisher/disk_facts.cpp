#include "publisher/disk_facts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/file_names.h"
#include "common/host_files.h"
#include "common/line_reader.h"

namespace {

std::string identityOf(const struct stat& info) {
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

// A missing file is its directory and its name in capitals, as any letter case finds it.
std::string missingIdentity(const ResolvedName& resolved) {
  struct stat directory {};
  const std::string where = resolved.directory.empty() ? "." : resolved.directory;
  if (stat(where.c_str(), &directory) != 0) return "";
  return identityOf(directory) + "/" + UpperCase(resolved.last);
}

// Whether the line reader finds a line tells an empty text from one with data. Only a plain
// file is read: bytes read from a pipe would be lost to the run. Other devices than /dev/null
// the run refuses, as they might never end.
FileKind contentKind(const std::string& path, const struct stat& info) {
  if (S_ISFIFO(info.st_mode)) return FileKind::readable;
  if (IsNullDevice(info)) return FileKind::empty;
  if (!S_ISREG(info.st_mode)) return FileKind::device;
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FileKind::unreadable;
  bool failed = false;
  LineReader text([fd, &failed](char* into, std::size_t room) {
    const ssize_t n = read(fd, into, room);
    failed = n < 0;
    return failed ? std::size_t{0} : static_cast<std::size_t>(n);
  });
  const bool empty = text.atEnd();
  close(fd);
  if (failed) return FileKind::unreadable;
  return empty ? FileKind::empty : FileKind::readable;
}

// Whether one of the lines of the plain file `path` is `line`, a line ending at CR or LF. Read in
// pieces, so an upload of any size, with or without line ends, costs no more than a piece.
bool holdsLine(const std::string& path, const Text& line) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  constexpr std::size_t kPiece = 1 << 16;
  const auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
  // The start of the file starts a line, as a line end does.
  std::string window = "\n";
  std::string piece(kPiece, '\0');
  bool found = false;
  while (!found) {
    const ssize_t n = read(fd, piece.data(), kPiece);
    if (n < 0) break;
    const bool ended = n == 0;
    window.append(piece.data(), static_cast<std::size_t>(n));
    for (std::size_t at = window.find(line, 1); at != std::string::npos && !found;
         at = window.find(line, at + 1)) {
      const std::size_t after = at + line.size();
      found = isLineEnd(window[at - 1]) &&
              (after < window.size() ? isLineEnd(window[after]) : ended);
    }
    if (ended) break;
    // What may still begin a line that the next piece ends: the heading and the byte before it.
    if (window.size() > line.size() + 1) window.erase(0, window.size() - line.size() - 1);
  }
  close(fd);
  return found;
}

// The facts of `name`; a readable file also told whether it holds `headingLine`, when given.
FileFacts lookUpFile(const Text& name, const Text* headingLine) {
  if (!ValidFileName(name)) return {FileKind::notAName, ""};
  ResolvedName resolved = ResolveName(name);
  switch (resolved.status) {
    case NameStatus::missingDirectory: return {FileKind::missingDirectory, ""};
    case NameStatus::missingFile: return {FileKind::missing, missingIdentity(resolved)};
    case NameStatus::found: break;
  }
  struct stat info {};
  if (stat(resolved.path.c_str(), &info) != 0) return {FileKind::unreadable, ""};
  if (S_ISDIR(info.st_mode)) return {FileKind::directory, identityOf(info)};
  FileFacts facts{contentKind(resolved.path, info), identityOf(info)};
  if (headingLine != nullptr && facts.kind == FileKind::readable) {
    facts.holdsHeading = holdsLine(resolved.path, *headingLine);
  }
  return facts;
}

}  // namespace

FileFacts lookUpFile(const Text& name) { return lookUpFile(name, nullptr); }

DiskFacts lookUpFiles(const NamesToLookUp& names, const Text& headingLine) {
  DiskFacts facts;
  for (const Text& name : names.lists) facts.emplace(name, lookUpFile(name, &headingLine));
  for (const Text& name : names.guarded) facts.emplace(name, lookUpFile(name, nullptr));
  return facts;
}
