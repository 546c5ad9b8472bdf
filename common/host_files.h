#pragma once
// The host's side of the DOS-style file operations: what a file is, how it is opened, and which
// error number a failed system call becomes.
#include <sys/stat.h>

#include <string>

#include "common/error_code.h"

// A file without its owner's write bit plays the part of a DOS read-only file.
bool IsReadOnly(const struct stat& info);
bool IsNullDevice(const struct stat& info);
// Data that comes to an end: a file, a pipe, or /dev/null. A device such as /dev/zero or a
// terminal would feed the line reader for ever.
bool EndsSomeTime(const struct stat& info);

// Opens without waiting for the other end of a pipe, then reads and writes in blocking mode;
// a terminal never becomes the program's controlling one. Returns the descriptor or -1.
int OpenPlainly(const std::string& path, int flags);

// The programs' own working files (the journal, the lock, the scan file, the listing file) are
// opened only as what they are made as: a regular file with one link, never through a
// symbolic link or a hard link into another file, never waiting on a FIFO.
struct OwnFileOpening {
  int fd = -1;
  int error = 0;      // the errno of an open that failed; 0 when the file was refused
  std::string cause;  // why there is no descriptor: "ZORB#.JNL is a FIFO", "ZORB#.LCK: ..."
  struct stat info {};  // the open file's
};
// Opens `path` with `flags` (and `mode` when it is made), without following a link or
// blocking; `name` is the file's name in the cause.
OwnFileOpening OpenOwnFile(const std::string& path, const std::string& name, int flags,
                           mode_t mode = 0666);
// "NAME is a symbolic link", "NAME is a FIFO", "NAME has 2 links" for an entry at `path` that
// is no regular file with one link; "" when it is one or there is none.
std::string OwnFileRefusal(const std::string& path, const std::string& name);

// kolvar's catalogue and archive (ZORB#.DAT, ZORB#.OLD) are read and replaced only as regular
// files, also through symbolic links, since a device or a FIFO in their place would swallow or
// withhold every text: "NAME is a device", "NAME is a FIFO", "NAME is a directory", "NAME is a
// socket", "NAME is a symbolic link that leads to no file" for anything else at `path`; "" for a
// regular file, no entry, or one the system cannot follow (a loop of links), whose open says why.
std::string DataFileRefusal(const std::string& path, const std::string& name);
// "NAME is a ..." for an open file that is no regular file; "" for a regular file.
std::string NoRegularFileCause(const struct stat& info, const std::string& name);

// The error a failed open for input, a failed create and a failed write raise, by errno.
ErrorCode OpenForInputFailure(int error);
ErrorCode CreateFailure(int error);
ErrorCode WriteFailure(int error);
