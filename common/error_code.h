#pragma once
// The ground floor of the shared library: the numbered failures that its operations raise.
// Nothing here depends on the rest of the library.
#include <string>

enum class ErrorCode : int {
  illegalFunctionCall = 5,
  overflow = 6,
  outOfMemory = 7,
  outOfStringSpace = 14,
  badFileNameOrNumber = 52,
  fileNotFound = 53,
  badFileMode = 54,
  fileAlreadyOpen = 55,
  deviceIoError = 57,
  diskFull = 61,
  inputPastEndOfFile = 62,
  badFileName = 64,
  tooManyFiles = 67,
  permissionDenied = 70,
  pathFileAccessError = 75,
  pathNotFound = 76,
};

// The message a fatal error report shows for `code` ("File not found").
const char* ErrorMessage(ErrorCode code);

// What a failing operation throws. `operation` names it for the fatal error report; `cause`,
// when known, says in the usual form what failed ("ZORB.CNF: No such file or directory") for
// the line on standard error.
struct RuntimeError {
  ErrorCode code;
  const char* operation;
  std::string cause;
};
[[noreturn]] void Raise(ErrorCode code, const char* operation);
[[noreturn]] void Raise(ErrorCode code, const char* operation, std::string cause);

// "NAME: " and the system's text for `errnoValue` ("No space left on device"). A relative name
// that was not found is followed by the directory it was looked for in
// ("ZORB.CNF: No such file or directory (in /srv/bbs)"): a run in the wrong directory shows.
std::string SystemCause(const std::string& name, int errnoValue);
