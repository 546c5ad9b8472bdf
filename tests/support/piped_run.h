#pragma once
// A built program running in the background with its standard input and output on pipes, so a
// test can type keys one answer at a time, read the log as it grows, and stop the run at a
// known moment.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

class PipedRun {
 public:
  PipedRun(const std::string& path, const std::vector<std::string>& args,
           const std::string& directory);
  ~PipedRun();
  PipedRun(const PipedRun&) = delete;
  PipedRun& operator=(const PipedRun&) = delete;

  void type(const std::string& keys);
  // Reads the log until `ready` holds for it; false after `seconds` or at the end of the log.
  bool readUntil(const std::function<bool(const std::string& log)>& ready, int seconds);
  // Types `keys`, ends the input, reads the rest of the log; returns the exit status
  // (128 + the signal that ended the run).
  int finish(const std::string& keys = "");
  // Sends `signalNumber`, reads the rest of the log so a run past its last question can end on
  // its own, and waits; returns the exit status as finish does.
  int stop(int signalNumber);

 private:
  int reap();

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string log_;
};

}  // namespace testing_support
