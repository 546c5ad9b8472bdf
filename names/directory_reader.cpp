#include "names/directory_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace dos_names {

namespace {

constexpr std::size_t kBufferWords = 4096;

// 520 entries of 8.3 names (32 bytes each): the 512 kept, "." and ".." and a few hidden.
constexpr std::size_t kFirstReadSize = 520 * 32;

}  // namespace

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

DirectoryNames namesIn(const std::string& hostDirectory) {
  return [hostDirectory](const NameVisitor& visit) {
    DirectoryReader directory(hostDirectory);
    while (const dirent64* found = directory.next()) {
      if (!isHidden(found->d_name) && !visit(found->d_name)) return;
    }
  };
}

}  // namespace dos_names
