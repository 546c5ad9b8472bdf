#pragma once
// A file written beside its target and put in the target's place only when it is complete:
// a temporary file in the same directory, flushed to disk and renamed over the target, so the
// target holds either its old contents or the whole new ones, even if the program dies.
//
// The target's name is resolved once, its links read once, and the directory that holds it
// stays open: every later step (the look at the target, the temporary file, and the rename of
// a checked replacement) is made in that directory, so a link swapped on the way meanwhile
// changes nothing.
#include <sys/stat.h>

#include <functional>
#include <string>
#include <utility>

// Whether the file at the target's name may be replaced: `fd` is open on it for reading, at its
// start, and `info` is its fstat. Only a regular file is ever asked about.
using MayReplace = std::function<bool(int fd, const struct stat& info)>;

// What CreateReplacement and commit() return, besides 0 and the errnos, when `MayReplace` said
// no to the file at the target's name: that file stays as it was and nothing is written.
inline constexpr int kNotReplaceable = -1;

// Owns its temporary file: unless commit() put it in place, it is closed and removed when the
// object goes, and the target is untouched. Move-only; a default one owns nothing.
class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile() { remove(); }
  ReplacementFile(ReplacementFile&& other) noexcept { *this = std::move(other); }
  ReplacementFile& operator=(ReplacementFile&& other) noexcept;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // The temporary file to write, -1 when the object owns none.
  int fd() const { return fd_; }
  // Flushes the temporary file to disk and renames it over the target. On any failure the
  // temporary file is removed and the target is untouched. With a `MayReplace`, the new file
  // and the target's trade names in one step and the file that came out is asked again; one it
  // refuses (something else swapped in since the look at it) goes back to its name, and
  // commit() returns kNotReplaceable. Returns 0 or the errno.
  int commit();

 private:
  friend int CreateReplacement(const std::string& namedPath, const MayReplace& mayReplace,
                               ReplacementFile& file);
  void remove();
  void closeDirectory();
  int exchangeChecked(const struct stat& own);

  int fd_ = -1;
  int directoryFd_ = -1;  // the directory of the target, a symbolic link's target's, not the link's
  std::string temporaryPath_;  // for the signal handler, which can only remove by path
  std::string temporaryName_;  // in that directory
  std::string targetName_;
  std::string targetPath_;  // the directory's path and the target's name
  MayReplace mayReplace_;
};

// Makes `file` the owner of a new temporary file for `namedPath` (keeping the target's
// permissions when it exists). A symbolic link stays: the file it leads to is the target, and
// the temporary file is made beside that. Returns 0 or the errno of the failure; EINVAL when
// the target is not a regular file, ELOOP when the links go round or the target's name became
// a link since they were read. With `mayReplace`, an existing target that it refuses (or that
// is no regular file) gives kNotReplaceable.
int CreateReplacement(const std::string& namedPath, const MayReplace& mayReplace,
                      ReplacementFile& file);
inline int CreateReplacement(const std::string& namedPath, ReplacementFile& file) {
  return CreateReplacement(namedPath, nullptr, file);
}
// Removes what runs killed before their commit left for `namedPath` (for the file a link leads
// to): regular files of this user named "<target>.tmp-PID-N", the target's name in any letter
// case, whose process PID no longer exists; a run at work keeps its own. Failures to remove are
// passed over.
void RemoveLeftovers(const std::string& namedPath);
// Makes the entries of the directory that holds `path` durable: a file made or renamed there.
// Returns 0 or the errno.
int SyncDirectoryOf(const std::string& path);
