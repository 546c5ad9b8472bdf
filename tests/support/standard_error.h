#pragma once
// Running a built program as runProgram does, with its standard error captured too, for the
// tests of the cause lines that the programs write there.
#include <string>
#include <vector>

namespace testing_support {

struct CapturedRun {
  int status = -1;      // exit status, or 128 + signal number
  std::string output;   // standard output
  std::string error;    // standard error
};

// Standard error goes to a file outside `directory`, so the program's directory holds only
// what the program wrote. Gives up after `timeoutSeconds` (status 124).
CapturedRun runCapturingError(const std::string& path, const std::vector<std::string>& args,
                              const std::string& directory, const std::string& input = "",
                              const std::vector<std::string>& environment = {},
                              int timeoutSeconds = 60);

}  // namespace testing_support
