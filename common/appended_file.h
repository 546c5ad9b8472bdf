#pragma once
// A file that grows by whole lines, each on disk before the call returns: a journal that a
// crash at any moment leaves with every line appended before, and at most a cut last line.
#include <string>
#include <string_view>
#include <utility>

class AppendedFile {
 public:
  // The file at `path`, made (with the name as written) by the first append when missing.
  explicit AppendedFile(std::string path) : path_(std::move(path)) {}
  ~AppendedFile();
  AppendedFile(const AppendedFile&) = delete;
  AppendedFile& operator=(const AppendedFile&) = delete;

  // Appends `bytes` and flushes them to disk, with the directory entry of a file just made.
  // Before the first append, bytes after the file's last line end (a line that a crash cut
  // off) are removed, so no appended line is glued to them. Returns 0 or the errno; after a
  // failure, which may have left part of the bytes, every later append fails alike.
  int append(std::string_view bytes);

 private:
  int open();

  std::string path_;
  int fd_ = -1;
  int failure_ = 0;
};
