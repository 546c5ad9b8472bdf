/*
 * Runs a program through the shell so that its standard error lands in a file of a temporary
 * directory, read back before that directory goes.
 */
#include "tests/support/standard_error.h"

#include "tests/support/test_support.h"

namespace testing_support {

CapturedRun runCapturingError(const std::string& path, const std::vector<std::string>& args,
                              const std::string& directory, const std::string& input,
                              const std::vector<std::string>& environment, int timeoutSeconds) {
  TempDir errorDir;
  // `path` becomes $0 and the arguments "$@", so no quoting is needed; exec puts the program in
  // the shell's place, and the status is its own.
  std::vector<std::string> shellArgs{"-c", "exec \"$0\" \"$@\" 2>\"$BBS_STANDARD_ERROR\"", path};
  shellArgs.insert(shellArgs.end(), args.begin(), args.end());
  std::vector<std::string> shellEnvironment = environment;
  shellEnvironment.push_back("BBS_STANDARD_ERROR=" + (errorDir / "standard-error"));
  RunResult result =
      runProgram("/bin/sh", shellArgs, directory, input, shellEnvironment, timeoutSeconds);
  return {result.status, result.output, readFile(errorDir / "standard-error")};
}

}  // namespace testing_support
