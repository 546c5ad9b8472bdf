#include "lister/host_directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include "lister/list_entry.h"
#include "lister/packed_date_time.h"
#include "names/directory_reader.h"
#include "names/host_names.h"
#include "names/listed_names.h"
#include "names/name_pattern.h"
#include "names/short_name.h"

namespace belkun {

namespace {

using dos_names::aliasForm;
using dos_names::firstAliasForm;
using dos_names::isHidden;
using dos_names::isShortName;
using dos_names::joinHost;
using dos_names::lastAliasForm;
using dos_names::makeNamePattern;
using dos_names::matchesEveryName;
using dos_names::matchesNamePattern;
using dos_names::matchesPatternFrom;
using dos_names::NamePattern;
using dos_names::upperCase;

// One entry as the search delivers it: the host name and, once known, the listed name.
struct HostEntry {
  std::string hostName;
  std::string listedName;  // empty while the alias is not settled
  // The facts of the entry that the listing keeps, once read.
  bool statusKnown = false;
  mode_t mode = 0;
  off_t size = 0;
  std::time_t lastWrite = 0;
};

// One visible name as the directory delivers it, with its type when the directory tells it.
struct DirectoryName {
  std::string name;
  unsigned char type = DT_UNKNOWN;
};

// The entries of one host directory in the order the directory delivers them: "." and ".."
// first unless it is the root, then every regular file and directory whose name does not
// begin with '.', symbolic links followed. Reads no further than it is asked to, except that
// settling listed names may read a small directory to its end, once, for all its names.
class DirectoryWalk {
 public:
  explicit DirectoryWalk(const std::string& hostDirectory)
      : hostDirectory_(hostDirectory), directory_(hostDirectory) {
    if (directory_.isOpen()) dotEntriesLeft_ = hostDirectory == "/" ? 0 : 2;
    names_.reserve(keptNameLimit + 1);
  }

  int error() const { return directory_.error(); }

  std::optional<HostEntry> next() {
    if (!directory_.isOpen()) return std::nullopt;
    while (dotEntriesLeft_ > 0) {
      HostEntry entry;
      entry.hostName = dotEntriesLeft_ == 2 ? "." : "..";
      entry.listedName = entry.hostName;
      --dotEntriesLeft_;
      if (statEntry(entry)) return entry;
    }
    while (const DirectoryName* found = nextName()) {
      HostEntry entry;
      entry.hostName = found->name;
      if (found->type != DT_DIR && found->type != DT_REG) {
        if (!statEntry(entry)) continue;
        if (!S_ISDIR(entry.mode) && !S_ISREG(entry.mode)) continue;
      }
      // An 8.3 name in capitals keeps its name whatever else the directory holds.
      if (isShortName(entry.hostName) && upperCase(entry.hostName) == entry.hostName) {
        entry.listedName = entry.hostName;
      }
      return entry;
    }
    return std::nullopt;
  }

  // Size and times of `entry`, read once.
  bool statEntry(HostEntry& entry) {
    if (entry.statusKnown) return true;
    struct stat status {};
    if (fstatat(directory_.fd(), entry.hostName.c_str(), &status, 0) != 0) return false;
    entry.statusKnown = true;
    entry.mode = status.st_mode;
    entry.size = status.st_size;
    entry.lastWrite = status.st_mtime;
    return true;
  }

  // The listed names of `hostNames` among every name of the directory: the names this walk has
  // read when they are all it holds, else fresh readings of the directory.
  std::vector<std::string> listedNamesOf(const std::vector<std::string>& hostNames) {
    while (namesComplete_ && !streamEnded_ && readName()) {
    }
    if (!namesComplete_) return dos_names::listedNames(hostNames, dos_names::namesIn(hostDirectory_));
    dos_names::DirectoryNames heldNames{
        [this](const dos_names::NameVisitor& visit) {
          for (const DirectoryName& name : names_) {
            if (!visit(name.name)) return;
          }
        },
        [this](std::string_view name) { return dos_names::arrivalIn(directory_.fd(), name); }};
    return dos_names::listedNames(hostNames, heldNames);
  }

 private:
  // A directory of up to this many names is read once; a larger one again for its listed names.
  static constexpr std::size_t keptNameLimit = 1024;

  // The next name in directory order: one read ahead by aliasesOf, or one from the directory.
  const DirectoryName* nextName() {
    if (delivered_ < names_.size()) return &names_[delivered_++];
    if (!namesComplete_) {
      names_.clear();
      delivered_ = 0;
    }
    if (!readName()) return nullptr;
    return &names_[delivered_++];
  }

  // Reads one more visible name into names_; false at the end of the directory.
  bool readName() {
    while (const dirent64* found = directory_.next()) {
      if (isHidden(found->d_name)) continue;  // and "." and ".." handled above
      if (namesComplete_ && names_.size() == keptNameLimit) namesComplete_ = false;
      names_.push_back(DirectoryName{found->d_name, found->d_type});
      return true;
    }
    streamEnded_ = true;
    return false;
  }

  std::string hostDirectory_;
  dos_names::DirectoryReader directory_;
  int dotEntriesLeft_ = 0;
  std::vector<DirectoryName> names_;  // read so far; all of them while namesComplete_
  std::size_t delivered_ = 0;         // how many of names_ the walk has handed on
  bool namesComplete_ = true;
  bool streamEnded_ = false;
};

// The host path of a DOS path C:\A\B (a trailing '\' allowed), every drive naming "/".
// A run asks twice for its directory, whether it is one and then to read it; the last path
// found is kept for that.
std::optional<std::string> hostPathOf(const std::string& dosPath) {
  if (dosPath.size() < 3 || dosPath[1] != ':' || dosPath[2] != '\\') return std::nullopt;
  static std::string lastDosPath;
  static std::string lastHostPath;
  std::string key = dosPath.back() == '\\' && dosPath.size() > 3 ? dosPath.substr(0, dosPath.size() - 1)
                                                                 : dosPath;
  if (key == lastDosPath) return lastHostPath;
  std::string host = "/";
  std::size_t start = 3;
  while (start < dosPath.size()) {
    std::size_t end = dosPath.find('\\', start);
    if (end == std::string::npos) end = dosPath.size();
    std::optional<std::string> component =
        dos_names::findHostName(host, std::string_view(dosPath).substr(start, end - start));
    if (!component) return std::nullopt;
    host = joinHost(host, *component);
    start = end + 1;
  }
  lastDosPath = key;
  lastHostPath = host;
  return host;
}

std::optional<std::string> currentDirectory(char) {
  std::vector<char> buffer(PATH_MAX + 1);
  if (getcwd(buffer.data(), buffer.size()) == nullptr || buffer[0] != '/') return std::nullopt;
  std::string host = buffer.data();
  std::string dos;
  std::string parent = "/";
  std::size_t start = 1;
  while (start < host.size()) {
    std::size_t end = host.find('/', start);
    if (end == std::string::npos) end = host.size();
    std::string component = host.substr(start, end - start);
    if (!dos.empty()) dos += '\\';
    dos += dos_names::listedNameIn(parent, component);
    parent = joinHost(parent, component);
    start = end + 1;
  }
  return dos;
}

bool isDirectoryPath(const std::string& dosPath) {
  std::optional<std::string> host = hostPathOf(dosPath);
  struct stat status {};
  return host && stat(host->c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Local time moves in step with UTC within one UTC minute (zone offsets since 1980 are whole
// minutes and change on the minute), so the time zone is asked once for each minute of the
// entries that come one after the other.
class StampCache {
 public:
  PackedDateTime stampOf(std::time_t lastWrite) {
    std::time_t minute = lastWrite >= 0 ? lastWrite / 60 : (lastWrite - 59) / 60;
    if (!known_ || minute != minute_) {
      known_ = true;
      minute_ = minute;
      std::time_t start = minute * 60;
      std::tm local{};
      clamped_ = localtime_r(&start, &local) == nullptr;
      if (clamped_) {
        stamp_ = packDateTime(lastWrite < 0 ? LocalTime{1, 1, 1} : LocalTime{9999, 1, 1});
      } else {
        time_ = LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour, local.tm_min, 0};
      }
    }
    if (clamped_) return stamp_;
    LocalTime time = time_;
    time.second = static_cast<int>(lastWrite - minute_ * 60);
    return packDateTime(time);
  }

 private:
  bool known_ = false;
  bool clamped_ = false;
  std::time_t minute_ = 0;
  LocalTime time_;
  PackedDateTime stamp_ = 0;
};

// Whether the listed name of `hostName` could match, before it is settled: its capitals, when
// it is an 8.3 name, or some alias form.
bool someFormMatches(const NamePattern& pattern, const std::string& hostName) {
  if (matchesEveryName(pattern)) return true;
  if (isShortName(hostName) && matchesNamePattern(pattern, upperCase(hostName))) return true;
  // Every form has the extension of the first and begins with part of its base and '~', so
  // most names fail without a hash of theirs being made.
  std::string first = aliasForm(hostName, firstAliasForm);
  std::size_t dot = first.find('.');
  std::string extension = dot == std::string::npos ? "" : first.substr(dot + 1);
  extension.resize(3, ' ');
  if (!matchesPatternFrom(pattern, 8, extension)) return false;
  std::string_view base = std::string_view(first).substr(0, first.find('~'));
  for (int form = firstAliasForm; form <= lastAliasForm; ++form) {
    std::string start = std::string(base.substr(0, 5 - form)) + '~';
    if (!matchesPatternFrom(pattern, 0, start)) continue;
    if (matchesNamePattern(pattern, aliasForm(hostName, form))) return true;
  }
  return false;
}

// Settles the listed names of the held entries still without one and drops those whose name
// does not match after all; the others keep their order.
void settleHeld(std::vector<HostEntry>& held, const NamePattern& pattern, DirectoryWalk& walk) {
  std::vector<std::string> unsettled;
  for (const HostEntry& entry : held) {
    if (entry.listedName.empty()) unsettled.push_back(entry.hostName);
  }
  if (unsettled.empty()) return;
  std::vector<std::string> listed = walk.listedNamesOf(unsettled);
  std::size_t next = 0;
  std::erase_if(held, [&](HostEntry& entry) {
    if (!entry.listedName.empty()) return false;
    entry.listedName = listed[next++];
    return !matchesNamePattern(pattern, entry.listedName);
  });
}

}  // namespace

DriveFacts hostDriveFacts() { return DriveFacts{'C', currentDirectory, isDirectoryPath}; }

std::optional<UnreadableDirectory> readDirectory(const std::string& searchPattern) {
  entryCount = 0;
  std::size_t split = searchPattern.find_last_of("\\:") + 1;
  std::optional<std::string> host = hostPathOf(searchPattern.substr(0, split));
  if (!host) return std::nullopt;
  NamePattern pattern = makeNamePattern(std::string_view(searchPattern).substr(split));
  bool everyName = matchesEveryName(pattern);
  DirectoryWalk walk(*host);

  // Entries are held in search order until 512 of them match; an entry whose listed name is not
  // yet known is held while some form of it could match, and the listed names are settled in
  // one go when the table would be full or the directory is read to its end.
  std::vector<HostEntry> held;
  held.reserve(entryTableSize);
  bool more = true;
  while (more) {
    while (held.size() < static_cast<std::size_t>(entryTableSize)) {
      std::optional<HostEntry> found = walk.next();
      more = found.has_value();
      if (!more) break;
      bool candidate = found->listedName.empty()
                           ? someFormMatches(pattern, found->hostName)
                           : everyName || matchesNamePattern(pattern, found->listedName);
      if (candidate) held.push_back(std::move(*found));
    }
    settleHeld(held, pattern, walk);
    if (held.size() == static_cast<std::size_t>(entryTableSize)) break;
  }
  // A path that leads to no directory is one with nothing to list.
  int error = walk.error();
  if (error != 0 && error != ENOENT && error != ENOTDIR) return UnreadableDirectory{*host, error};

  StampCache stamps;
  for (HostEntry& found : held) {
    if (!walk.statEntry(found)) continue;
    auto entry = std::make_unique<ListEntry>();
    bool isDirectory = S_ISDIR(found.mode);
    entry->attr = isDirectory ? directoryAttribute : 0;
    entry->stamp = stamps.stampOf(found.lastWrite);
    entry->size = isDirectory ? 0 : static_cast<std::int64_t>(found.size);
    entry->name = found.listedName;
    entryTable[entryCount] = std::move(entry);
    ++entryCount;
  }
  return std::nullopt;
}

}  // namespace belkun
