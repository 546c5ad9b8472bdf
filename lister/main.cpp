#include <csignal>
#include <string>
#include <vector>

#include "lister/belkun.h"
#include "lister/standard_output.h"

int main(int argc, char** argv) {
  belkun::openClosedStandardDescriptors();
  // A closed pipe is then a failed write, reported like a full disk.
  std::signal(SIGPIPE, SIG_IGN);
  return belkun::runBelkun(std::vector<std::string>(argv + 1, argv + argc));
}
