#include "lister/host_directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lister/list_entry.h"
#include "lister/packed_date_time.h"
#include "names/arrival_order.h"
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
  dos_names::EntryStatus status;
  std::size_t position = 0;  // in the directory's order, in a whole reading
};

// The listed names of host names of the directory being read.
using ListedNamesOf = std::function<std::vector<std::string>(const std::vector<std::string>&)>;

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

  // The first error of the reading, or of an entry that could not be examined and does not
  // lead nowhere; 0 while there is none.
  int error() const { return directory_.error() != 0 ? directory_.error() : entryError_; }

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
        if (!S_ISDIR(entry.status.mode) && !S_ISREG(entry.status.mode)) continue;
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
    entry.status = dos_names::entryStatusIn(directory_.fd(), entry.hostName.c_str());
    entry.statusKnown = keep(entry.status);
    return entry.statusKnown;
  }

  // Every file and subdirectory of the directory, read afresh and each examined, in the
  // directory's order; "." and ".." are not among them. `names` receives every visible name.
  std::vector<HostEntry> wholeReading(std::vector<std::string>& names) {
    std::vector<HostEntry> entries;
    dos_names::DirectoryReader directory(hostDirectory_);
    while (const dirent64* found = directory.next()) {
      if (isHidden(found->d_name)) continue;
      names.emplace_back(found->d_name);
      HostEntry entry;
      entry.hostName = found->d_name;
      entry.position = names.size();
      if (!statEntry(entry)) continue;
      if (!S_ISDIR(entry.status.mode) && !S_ISREG(entry.status.mode)) continue;
      if (isShortName(entry.hostName) && upperCase(entry.hostName) == entry.hostName) {
        entry.listedName = entry.hostName;
      }
      entries.push_back(std::move(entry));
    }
    if (entryError_ == 0) entryError_ = directory.error();
    return entries;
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
        [this](std::string_view name) { return arrival(name); }};
    return dos_names::listedNames(hostNames, heldNames);
  }

  std::int64_t arrival(std::string_view name) const {
    return dos_names::arrivalIn(directory_.fd(), name);
  }

 private:
  // A directory of up to this many names is read once; a larger one again for its listed names.
  static constexpr std::size_t keptNameLimit = 1024;

  // Whether an entry examined as `status` is listed; an error that does not mean the entry
  // leads nowhere is kept for error().
  bool keep(const dos_names::EntryStatus& status) {
    if (status.error != 0 && !dos_names::leadsNowhere(status) && entryError_ == 0) {
      entryError_ = status.error;
    }
    return status.error == 0;
  }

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
  int entryError_ = 0;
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
void settleHeld(std::vector<HostEntry>& held, const NamePattern& pattern,
                const ListedNamesOf& listedNamesOf) {
  std::vector<std::string> unsettled;
  for (const HostEntry& entry : held) {
    if (entry.listedName.empty()) unsettled.push_back(entry.hostName);
  }
  if (unsettled.empty()) return;
  std::vector<std::string> listed = listedNamesOf(unsettled);
  std::size_t next = 0;
  std::erase_if(held, [&](HostEntry& entry) {
    if (!entry.listedName.empty()) return false;
    entry.listedName = listed[next++];
    return !matchesNamePattern(pattern, entry.listedName);
  });
}

// Whether `entry` may match: by its listed name when that is known, else by some form of it.
bool mayMatch(const NamePattern& pattern, const HostEntry& entry) {
  return entry.listedName.empty() ? someFormMatches(pattern, entry.hostName)
                                  : matchesEveryName(pattern) ||
                                        matchesNamePattern(pattern, entry.listedName);
}

constexpr std::size_t kTableSize = entryTableSize;

// Adds the entries that `next` gives, in its order, to `held` until 512 of them match; an
// entry whose listed name is not yet known is held while some form of it could match, and the
// listed names are settled in one go when the table would be full or `next` has no more.
void fillTable(std::vector<HostEntry>& held, const std::function<std::optional<HostEntry>()>& next,
               const NamePattern& pattern, const ListedNamesOf& listedNamesOf) {
  bool more = true;
  while (more && held.size() < kTableSize) {
    while (held.size() < kTableSize) {
      std::optional<HostEntry> found = next();
      more = found.has_value();
      if (!more) break;
      if (mayMatch(pattern, *found)) held.push_back(std::move(*found));
    }
    settleHeld(held, pattern, listedNamesOf);
  }
}

// A directory with more matching entries than the table holds keeps "." and ".." (the first
// `dots` of `held`) and then the entries that came into it first, by the order that settles
// aliases, so that an upload never pushes an older file out. This costs a whole reading and an
// examination of every entry, which the directories that fit are spared.
std::vector<HostEntry> earliestArrivals(std::vector<HostEntry> held, std::size_t dots,
                                        const NamePattern& pattern, DirectoryWalk& walk) {
  held.resize(dots);
  std::vector<std::string> names;
  std::vector<HostEntry> entries = walk.wholeReading(names);
  std::ranges::sort(entries, [](const HostEntry& one, const HostEntry& other) {
    return dos_names::arrivedBefore({one.hostName, one.status.arrival},
                                    {other.hostName, other.status.arrival});
  });
  const dos_names::DirectoryNames directory =
      dos_names::namesHeld(names, [&walk](std::string_view name) { return walk.arrival(name); });
  auto arrived = entries.begin();
  fillTable(
      held,
      [&]() -> std::optional<HostEntry> {
        if (arrived == entries.end()) return std::nullopt;
        return std::move(*arrived++);
      },
      pattern,
      [&directory](const std::vector<std::string>& hostNames) {
        return dos_names::listedNames(hostNames, directory);
      });
  // The kept entries stand in the directory's order, as those of a directory that fits.
  std::ranges::sort(held.begin() + static_cast<std::ptrdiff_t>(dots), held.end(), {},
                    &HostEntry::position);
  return held;
}

}  // namespace

DriveFacts hostDriveFacts() { return DriveFacts{'C', currentDirectory, isDirectoryPath}; }

std::optional<UnreadableDirectory> readDirectory(const std::string& searchPattern) {
  entryCount = 0;
  std::size_t split = searchPattern.find_last_of("\\:") + 1;
  std::optional<std::string> host = hostPathOf(searchPattern.substr(0, split));
  if (!host) return std::nullopt;
  NamePattern pattern = makeNamePattern(std::string_view(searchPattern).substr(split));
  DirectoryWalk walk(*host);

  // Entries are held in search order; only when the table is full and a further entry could
  // still match is the directory read whole, for the entries that came first.
  std::vector<HostEntry> held;
  held.reserve(kTableSize);
  const std::function<std::optional<HostEntry>()> next = [&walk] { return walk.next(); };
  const ListedNamesOf listedNamesOf = [&walk](const std::vector<std::string>& hostNames) {
    return walk.listedNamesOf(hostNames);
  };
  fillTable(held, next, pattern, listedNamesOf);
  if (held.size() == kTableSize) {
    bool more = false;
    while (!more) {
      std::optional<HostEntry> found = walk.next();
      if (!found) break;
      more = mayMatch(pattern, *found);
    }
    if (more) {
      std::size_t dots = 0;
      while (dots < held.size() && (held[dots].hostName == "." || held[dots].hostName == "..")) {
        ++dots;
      }
      held = earliestArrivals(std::move(held), dots, pattern, walk);
    }
  }
  std::erase_if(held, [&walk](HostEntry& found) { return !walk.statEntry(found); });
  // A path that leads to no directory is one with nothing to list.
  int error = walk.error();
  if (error != 0 && error != ENOENT && error != ENOTDIR) return UnreadableDirectory{*host, error};

  StampCache stamps;
  for (HostEntry& found : held) {
    auto entry = std::make_unique<ListEntry>();
    bool isDirectory = S_ISDIR(found.status.mode);
    entry->attr = isDirectory ? directoryAttribute : 0;
    entry->stamp = stamps.stampOf(found.status.lastWrite);
    entry->size = isDirectory ? 0 : static_cast<std::int64_t>(found.status.size);
    entry->name = found.listedName;
    entryTable[entryCount] = std::move(entry);
    ++entryCount;
  }
  return std::nullopt;
}

}  // namespace belkun
