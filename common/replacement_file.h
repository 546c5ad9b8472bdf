#pragma once
// A file written beside its target and put in the target's place only when it is complete:
// a temporary file in the same directory, flushed to disk and renamed over the target, so the
// target holds either its old contents or the whole new ones, even if the program dies.
#include <string>

struct ReplacementFile {
  int fd = -1;
  std::string temporaryPath;
  std::string targetPath;  // the file renamed over: a symbolic link's target, not the link
};

// Creates the temporary file for `namedPath` (keeping the target's permissions when it
// exists). A symbolic link stays: the file it leads to is the target, and the temporary file is
// made beside that. Returns 0 or the errno of the failure; EINVAL when the target is not a
// regular file, ELOOP when the links go round.
int CreateReplacement(const std::string& namedPath, ReplacementFile& file);
// Flushes the temporary file to disk and renames it over the target. On any failure the
// temporary file is removed and the target is untouched. Returns 0 or the errno.
int CommitReplacement(ReplacementFile& file);
// Closes and removes the temporary file; the target is untouched.
void AbandonReplacement(ReplacementFile& file);
// Removes what runs killed before their commit left for `namedPath` (for the file a link leads
// to): regular files of this user named "<target>.tmp-PID-N", the target's name in any letter
// case, whose process PID no longer exists; a run at work keeps its own. Failures to remove are
// passed over.
void RemoveLeftovers(const std::string& namedPath);
