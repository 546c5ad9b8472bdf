#pragma once
// A file written beside its target and put in the target's place only when it is complete:
// a temporary file in the same directory, flushed to disk and renamed over the target, so the
// target holds either its old contents or the whole new ones, even if the program dies.
#include <string>
#include <utility>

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
  // temporary file is removed and the target is untouched. Returns 0 or the errno.
  int commit();

 private:
  friend int CreateReplacement(const std::string& namedPath, ReplacementFile& file);
  void remove();

  int fd_ = -1;
  std::string temporaryPath_;
  std::string targetPath_;  // the file renamed over: a symbolic link's target, not the link
};

// Makes `file` the owner of a new temporary file for `namedPath` (keeping the target's
// permissions when it exists). A symbolic link stays: the file it leads to is the target, and
// the temporary file is made beside that. Returns 0 or the errno of the failure; EINVAL when
// the target is not a regular file, ELOOP when the links go round.
int CreateReplacement(const std::string& namedPath, ReplacementFile& file);
// Removes what runs killed before their commit left for `namedPath` (for the file a link leads
// to): regular files of this user named "<target>.tmp-PID-N", the target's name in any letter
// case, whose process PID no longer exists; a run at work keeps its own. Failures to remove are
// passed over.
void RemoveLeftovers(const std::string& namedPath);
// Makes the entries of the directory that holds `path` durable: a file made or renamed there.
// Returns 0 or the errno.
int SyncDirectoryOf(const std::string& path);
