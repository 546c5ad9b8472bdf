#include "publisher/disk_facts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/file_names.h"

namespace {

constexpr char kCtrlZ = 0x1A;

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

bool isNullDevice(const struct stat& info) {
  struct stat null {};
  return S_ISCHR(info.st_mode) && stat("/dev/null", &null) == 0 && info.st_rdev == null.st_rdev;
}

// The first byte tells an empty text from one with data. Only a plain file is read: a byte
// read from a pipe would be lost to the run. Other devices than /dev/null the run refuses,
// as they might never end.
FileKind contentKind(const std::string& path, const struct stat& info) {
  if (S_ISFIFO(info.st_mode)) return FileKind::readable;
  if (isNullDevice(info)) return FileKind::empty;
  if (!S_ISREG(info.st_mode)) return FileKind::device;
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FileKind::unreadable;
  char first = 0;
  ssize_t n = read(fd, &first, 1);
  close(fd);
  if (n < 0) return FileKind::unreadable;
  return n == 0 || first == kCtrlZ ? FileKind::empty : FileKind::readable;
}

}  // namespace

FileFacts lookUpFile(const Text& name) {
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
  return {contentKind(resolved.path, info), identityOf(info)};
}

DiskFacts lookUpFiles(const std::vector<Text>& names) {
  DiskFacts facts;
  for (const Text& name : names) facts.emplace(name, lookUpFile(name));
  return facts;
}
