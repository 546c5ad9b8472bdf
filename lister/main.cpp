#include <csignal>
#include <string>
#include <vector>

#include "lister/belkun.h"

int main(int argc, char** argv) {
  // A closed pipe is a failed write, dropped like any other.
  std::signal(SIGPIPE, SIG_IGN);
  return belkun::runBelkun(std::vector<std::string>(argv + 1, argv + argc));
}
