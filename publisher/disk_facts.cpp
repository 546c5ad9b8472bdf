#include "publisher/disk_facts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/file_names.h"
#include "common/host_files.h"
#include "common/line_reader.h"
#include "publisher/vostrane.h"

namespace {

std::string identityOf(const struct stat& info) {
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

// A missing file is its directory and its name in capitals, as any letter case finds it.
std::string missingIdentity(const std::string& directory, const std::string& name) {
  struct stat info {};
  if (stat(directory.empty() ? "." : directory.c_str(), &info) != 0) return "";
  return identityOf(info) + "/" + UpperCase(name);
}

// How many links a dangling chain may pass, as the kernel allows when it follows one.
constexpr int kMaxLinkHops = 40;

// A file not there yet, at `resolved`: where a list given its name would be written. A
// dangling link leads there through its chain of links, so the file at the chain's end counts
// (found in any letter case, or not there yet either); "" for a loop.
std::string missingIdentity(const ResolvedName& resolved) {
  std::filesystem::path at = resolved.path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      if (hop == 0) return missingIdentity(resolved.directory, resolved.last);
      const std::string directory = at.parent_path().string();
      const std::string found = FindInDirectory(directory, at.filename().string());
      struct stat target {};
      if (!found.empty() && stat((at.parent_path() / found).c_str(), &target) == 0) {
        return identityOf(target);
      }
      return missingIdentity(directory, at.filename().string());
    }
    std::error_code failed;
    const std::filesystem::path target = std::filesystem::read_symlink(at, failed);
    if (failed) return "";
    at = at.parent_path() / target;  // an absolute target replaces the whole path
  }
  return "";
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

// Whether three lines in a row of the first kListLookLimit bytes of the file open at `fd` are a
// rule line, any line and a rule line: the title block that both lists hold, whatever heading
// the run that wrote them had. A line the limit cuts off counts as no line; a read that fails
// ends the text there.
bool holdsTitleBlock(int fd) {
  std::size_t left = kListLookLimit;
  LineReader text([fd, &left](char* into, std::size_t room) {
    const ssize_t n = read(fd, into, std::min(room, left));
    if (n <= 0) return std::size_t{0};
    left -= static_cast<std::size_t>(n);
    return static_cast<std::size_t>(n);
  });
  const Text rule = ruleLine();
  bool ruleTwoBack = false;
  bool ruleOneBack = false;
  while (!text.atEnd()) {
    const bool isRule = text.next() == rule && text.lineEnded();
    if (isRule && ruleTwoBack) return true;
    ruleTwoBack = ruleOneBack;
    ruleOneBack = isRule;
  }
  return false;
}

// Whether a list may replace the file `path`: a plain file, empty or holding a title block.
// /dev/null, though empty, is no file to rename a list over.
bool replaceableByList(const std::string& path, const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return false;
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return info.st_size == 0;
  const bool list = listMayReplace(fd, info);
  close(fd);
  return list;
}

}  // namespace

// An empty file loses nothing.
bool listMayReplace(int fd, const struct stat& info) {
  return S_ISREG(info.st_mode) && (info.st_size == 0 || holdsTitleBlock(fd));
}

namespace {

// What a name is looked up for: a list name is also told whether a list may replace its file,
// a header text measured as a list would hold it.
enum class NameUse { list, header, other };

// The bytes that the lines of the plain file `path` would take in a list, read as the run reads
// a header text; 0 when it cannot be read, which the run then fails on.
std::size_t bytesInList(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  bool failed = false;
  LineReader text([fd, &failed](char* into, std::size_t room) {
    const ssize_t n = read(fd, into, room);
    failed = failed || n < 0;
    return n < 0 ? std::size_t{0} : static_cast<std::size_t>(n);
  });
  std::vector<Text> lines;
  while (!text.atEnd()) lines.push_back(text.next());
  close(fd);
  return failed ? 0 : listedText(lines).bytes;
}

FileFacts lookUpFile(const Text& name, NameUse use) {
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
  if (use == NameUse::list) facts.replaceableByList = replaceableByList(resolved.path, info);
  // A pipe is not read: its bytes would be lost to the run, which guards the block as it writes.
  if (use == NameUse::header && facts.kind == FileKind::readable && S_ISREG(info.st_mode)) {
    facts.bytesInList = bytesInList(resolved.path);
  }
  return facts;
}

}  // namespace

FileFacts lookUpFile(const Text& name) { return lookUpFile(name, NameUse::other); }

DiskFacts lookUpFiles(const NamesToLookUp& names) {
  DiskFacts facts;
  for (const Text& name : names.lists) facts.emplace(name, lookUpFile(name, NameUse::list));
  for (const Text& name : names.headers) facts.emplace(name, lookUpFile(name, NameUse::header));
  for (const Text& name : names.guarded) facts.emplace(name, lookUpFile(name, NameUse::other));
  return facts;
}
