#include "names/directory_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <memory>
#include <optional>

namespace dos_names {

namespace {

constexpr std::size_t kBufferWords = 4096;

// 520 entries of 8.3 names (32 bytes each): the 512 kept, "." and ".." and a few hidden.
constexpr std::size_t kFirstReadSize = 520 * 32;

// The change time is asked for beside the birth time: a field that was not asked for may come
// back as 0, and on a file system without birth times every name would then arrive at once.
constexpr unsigned kArrivalMask = STATX_BTIME | STATX_CTIME;

std::int64_t arrivalOf(const struct statx& status) {
  const statx_timestamp& time =
      (status.stx_mask & STATX_BTIME) != 0 ? status.stx_btime : status.stx_ctime;
  return time.tv_sec * std::int64_t{1000000000} + time.tv_nsec;
}

}  // namespace

// fd_ is declared before error_, so the opening has run when errno is read.
DirectoryReader::DirectoryReader(const std::string& path)
    : fd_(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      error_(fd_ < 0 ? errno : 0),
      buffer_(kBufferWords),
      readSize_(kFirstReadSize) {}

DirectoryReader::~DirectoryReader() {
  if (fd_ >= 0) close(fd_);
}

const dirent64* DirectoryReader::next() {
  if (at_ == filled_) {
    if (fd_ < 0) return nullptr;
    const long read = getdents64(fd_, buffer_.data(), readSize_);
    // Later readings ask for the whole buffer, 4096 * 8 = 32768 bytes.
    readSize_ = buffer_.size() * sizeof buffer_[0];
    if (read < 0) error_ = errno;
    if (read <= 0) return nullptr;
    filled_ = static_cast<std::size_t>(read);
    at_ = 0;
  }
  const char* bytes = reinterpret_cast<const char*>(buffer_.data());
  const auto* entry = reinterpret_cast<const dirent64*>(bytes + at_);
  at_ += entry->d_reclen;
  return entry;
}

std::int64_t arrivalIn(int directoryFd, std::string_view name) {
  const std::string hostName(name);
  struct statx status {};
  if (statx(directoryFd, hostName.c_str(), AT_SYMLINK_NOFOLLOW, kArrivalMask, &status) != 0) {
    // A name that is gone by now has the weakest claim.
    return std::numeric_limits<std::int64_t>::max();
  }
  return arrivalOf(status);
}

EntryStatus entryStatusIn(int directoryFd, const char* name) {
  constexpr unsigned kFactsMask = STATX_TYPE | STATX_SIZE | STATX_MTIME;
  struct statx status {};
  if (statx(directoryFd, name, AT_SYMLINK_NOFOLLOW, kFactsMask | kArrivalMask, &status) != 0) {
    return EntryStatus{errno};
  }
  EntryStatus entry;
  entry.arrival = arrivalOf(status);
  entry.link = S_ISLNK(status.stx_mode);
  if (entry.link && statx(directoryFd, name, 0, kFactsMask, &status) != 0) {
    return EntryStatus{errno, true};
  }
  entry.mode = status.stx_mode;
  entry.size = static_cast<off_t>(status.stx_size);
  entry.lastWrite = status.stx_mtime.tv_sec;
  return entry;
}

DirectoryNames namesIn(const std::string& hostDirectory) {
  // The directory is opened for the arrivals once, when the first is asked.
  auto arrivals = std::make_shared<std::optional<DirectoryReader>>();
  return DirectoryNames{[hostDirectory](const NameVisitor& visit) {
                          DirectoryReader directory(hostDirectory);
                          while (const dirent64* found = directory.next()) {
                            if (!isHidden(found->d_name) && !visit(found->d_name)) return;
                          }
                        },
                        [hostDirectory, arrivals](std::string_view name) {
                          // Copies of this function share the reader through the shared pointer,
                          // so one opening serves them all.
                          if (!*arrivals) arrivals->emplace(hostDirectory);
                          return arrivalIn((*arrivals)->fd(), name);
                        }};
}

}  // namespace dos_names
