// Which arguments ask for the usage, the version or the check instead of a run.
#include "catalog/operator_requests.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::optional<OperatorRequest> requestOf(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "kolvar");
  return operatorRequest(static_cast<int>(arguments.size()), arguments.data());
}

TEST(OperatorRequests, OnlyTheExactArgumentAlone) {
  EXPECT_EQ(requestOf({"--help"}), OperatorRequest::usage);
  EXPECT_EQ(requestOf({"-h"}), OperatorRequest::usage);
  EXPECT_EQ(requestOf({"/?"}), OperatorRequest::usage);
  EXPECT_EQ(requestOf({"--version"}), OperatorRequest::version);
  EXPECT_EQ(requestOf({"--check"}), OperatorRequest::check);
  // Anything else is a run, in the mode its command tail selects.
  for (std::vector<const char*> run : std::vector<std::vector<const char*>>{
           {}, {""}, {"--HELP"}, {"-H"}, {" --help"}, {"--help "}, {"--help", "/N"},
           {"/N", "--check"}, {"--check", ""}, {"/I"}, {"--"}, {"-hh"}}) {
    EXPECT_EQ(requestOf(run), std::nullopt) << (run.empty() ? "(none)" : run[0]);
  }
}

}  // namespace
