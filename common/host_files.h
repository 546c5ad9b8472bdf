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

// The error a failed open for input, a failed create and a failed write raise, by errno.
ErrorCode OpenForInputFailure(int error);
ErrorCode CreateFailure(int error);
ErrorCode WriteFailure(int error);
