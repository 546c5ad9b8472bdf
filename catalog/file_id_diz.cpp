#include "catalog/file_id_diz.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string_view>

#include "catalog/description_text.h"

namespace {

constexpr off_t kLargestArchive = 64L * 1024 * 1024;
constexpr int kMembersLookedAt = 16;
constexpr std::size_t kMemberBytesRead = 4096;

struct ArchiveClose {
  void operator()(archive* reader) const { archive_read_free(reader); }
};

struct DescriptorClose {
  int fd;
  ~DescriptorClose() { close(fd); }
};

}  // namespace

bool readsArchives() { return true; }

std::optional<Text> fileIdDescription(const std::string& path) {
  // Opened without waiting: a pipe in the area must not stop the run.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  const DescriptorClose closer{fd};
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kLargestArchive) {
    return std::nullopt;
  }
  const std::unique_ptr<archive, ArchiveClose> reader(archive_read_new());
  if (!reader) return std::nullopt;
  archive_read_support_filter_all(reader.get());
  archive_read_support_format_all(reader.get());
  if (archive_read_open_fd(reader.get(), fd, 16384) != ARCHIVE_OK) return std::nullopt;
  archive_entry* entry = nullptr;
  for (int member = 0; member < kMembersLookedAt; ++member) {
    if (archive_read_next_header(reader.get(), &entry) != ARCHIVE_OK) return std::nullopt;
    const char* name = archive_entry_pathname(entry);
    if (name == nullptr || UpperCase(name) != "FILE_ID.DIZ") continue;
    if (archive_entry_is_encrypted(entry)) return std::nullopt;
    std::string bytes(kMemberBytesRead, '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
      const la_ssize_t got =
          archive_read_data(reader.get(), bytes.data() + filled, bytes.size() - filled);
      if (got < 0) return std::nullopt;
      if (got == 0) break;
      filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    Text text = dizDescription(bytes);
    if (text.empty()) return std::nullopt;
    return text;
  }
  return std::nullopt;
}
