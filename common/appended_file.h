#pragma once
// A file that grows by whole lines, each on disk before the call returns: a journal that a
// crash at any moment leaves with every line appended before, and at most a cut last line.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// A line of an appended file is whole when it ends with CR LF: whatever follows the last CR LF
// is a line that a crash cut off, for its reader as for the next append.
inline constexpr std::string_view kWholeLineEnd = "\r\n";
// The length of `bytes` through the end of their last whole line; 0 when none ends in them.
std::size_t WholeLinesLength(std::string_view bytes);

class AppendedFile {
 public:
  // The file at `path`, made (with the name as written) by the first append when missing;
  // `name` names it in causes.
  AppendedFile(std::string path, std::string name)
      : path_(std::move(path)), name_(std::move(name)) {}
  ~AppendedFile();
  AppendedFile(const AppendedFile&) = delete;
  AppendedFile& operator=(const AppendedFile&) = delete;

  // Appends `bytes` and flushes them to disk, with the directory entry of a file just made.
  // Before the first append, bytes after the file's last whole line (a line that a crash cut
  // off) are removed, so no appended line is glued to them; one descriptor serves both. Only
  // a regular file with one link is written (common/host_files.h). Returns "", or the cause
  // of a failure ("ZORB#.JNL: No space left on device", "ZORB#.JNL is a FIFO"), after which
  // part of the bytes may be there and every later append fails alike.
  std::string append(std::string_view bytes);

 private:
  std::string open();
  std::string failedWith(int error) const;

  std::string path_;
  std::string name_;
  int fd_ = -1;
  std::string failure_;
};
