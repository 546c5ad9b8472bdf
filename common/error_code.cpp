/*
 * Turns failures into exceptions that carry a number, the failing operation and, where known, a
 * cause in words. Raise throws them; SystemCause words a cause from the errno value its caller
 * saved. ErrorMessage gives the fixed text for a number.
 */
#include "common/error_code.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// A name without a root or a drive, which the system looked for in the current directory.
bool relativeName(const std::string& name) {
  // "ZORB.CNF" is relative; "/srv/x" and "C:X" are not. The test for an empty name comes first
  // because the others look at its first byte.
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  return !(name.size() >= 2 && name[1] == ':');
}

}  // namespace

const char* ErrorMessage(ErrorCode code) {
  switch (code) {
    case ErrorCode::illegalFunctionCall: return "Illegal function call";
    case ErrorCode::overflow: return "Overflow";
    case ErrorCode::outOfMemory: return "Out of memory";
    case ErrorCode::outOfStringSpace: return "Out of string space";
    case ErrorCode::badFileNameOrNumber: return "Bad file name or number";
    case ErrorCode::fileNotFound: return "File not found";
    case ErrorCode::badFileMode: return "Bad file mode";
    case ErrorCode::fileAlreadyOpen: return "File already open";
    case ErrorCode::deviceIoError: return "Device I/O error";
    case ErrorCode::diskFull: return "Disk full";
    case ErrorCode::inputPastEndOfFile: return "Input past end of file";
    case ErrorCode::badFileName: return "Bad file name";
    case ErrorCode::tooManyFiles: return "Too many files";
    case ErrorCode::permissionDenied: return "Permission denied";
    case ErrorCode::pathFileAccessError: return "Path/File access error";
    case ErrorCode::pathNotFound: return "Path not found";
  }
  // Reached only by a number outside the enumeration, such as one cast from an int.
  return "Unprintable error";
}

void Raise(ErrorCode code, const char* operation) { throw RuntimeError{code, operation, {}}; }

void Raise(ErrorCode code, const char* operation, std::string cause) {
  throw RuntimeError{code, operation, std::move(cause)};
}

std::string SystemCause(const std::string& name, int errnoValue) {
  std::string cause = name + ": " + std::strerror(errnoValue);
  if ((errnoValue == ENOENT || errnoValue == ENOTDIR) && relativeName(name)) {
    char directory[4096];
    // If getcwd fails, say on a path longer than the buffer, the cause goes without the directory.
    if (getcwd(directory, sizeof directory) != nullptr) cause += std::string(" (in ") + directory + ")";
  }
  return cause;
}
