/*
 * Starts a program on two pipes and lets a test talk to it while it runs. type writes to its
 * input, readUntil gathers its output in log_, and finish or stop ends the run through reap. pid_
 * marks a run still to be waited for: reap sets it to -1, after which finish and stop return -1 at
 * once.
 */
#include "tests/support/piped_run.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testing_support {

PipedRun::PipedRun(const std::string& path, const std::vector<std::string>& args,
                   const std::string& directory) {
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
  // With the signal ignored, writing to a program that has ended fails in type instead of killing
  // the test process.
  signal(SIGPIPE, SIG_IGN);
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    // The child must not keep in[1], or its own standard input would never end.
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    if (chdir(directory.c_str()) != 0) _exit(125);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  close(in[0]);
  // While this process held a write end, reading output_ could not reach the end of the log.
  close(out[1]);
  input_ = in[1];
  output_ = out[0];
}

PipedRun::~PipedRun() {
  if (pid_ > 0) stop(SIGKILL);
  if (input_ >= 0) close(input_);
  close(output_);
}

void PipedRun::type(const std::string& keys) {
  if (write(input_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    ADD_FAILURE() << "the program stopped reading keys";
  }
}

bool PipedRun::readUntil(const std::function<bool(const std::string& log)>& ready, int seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // The log read so far is tested first, so text from an earlier call can satisfy `ready` without
  // waiting.
  while (!ready(log_)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    struct pollfd pfd {output_, POLLIN, 0};
    if (poll(&pfd, 1, 100) <= 0) continue;
    char buffer[65536];
    ssize_t n = read(output_, buffer, sizeof buffer);
    if (n <= 0) return false;
    log_.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

int PipedRun::finish(const std::string& keys) {
  if (pid_ <= 0) return -1;
  if (!keys.empty()) type(keys);
  close(input_);
  // Keeps the destructor from closing the descriptor a second time.
  input_ = -1;
  return reap();
}

int PipedRun::stop(int signalNumber) {
  if (pid_ <= 0) return -1;
  kill(pid_, signalNumber);
  return reap();
}

int PipedRun::reap() {
  char buffer[65536];
  // Emptying the pipe before waiting keeps a program with much left to write from blocking for
  // ever.
  while (read(output_, buffer, sizeof buffer) > 0) {
  }
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace testing_support
