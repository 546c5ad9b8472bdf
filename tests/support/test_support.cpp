/*
 * Gives tests their temporary directories, file helpers and a way to run a program to its end.
 * runProgram forks, hands over the whole input, then collects output until the pipe closes or the
 * time is up, and only then waits for the child. Helpers that cannot do their work mostly throw
 * std::runtime_error, while trouble in the child before the program starts shows as an exit
 * status.
 */
#include "tests/support/test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  // A valid 8.3 name: a long one would be listed under an alias whose number depends on the
  // other entries of the temporary directory, which parallel tests change at any moment.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/bbXXXXXX";
  // mkdtemp replaces the X characters in place, so it needs a writable buffer ended by a zero
  // byte.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = buffer.data();
}

TempDir::~TempDir() {
  // Outside a running test there is no test info, and the directory is removed.
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  if (info != nullptr && info->result()->Failed()) {
    std::fprintf(stderr, "test directory kept: %s\n", path_.c_str());
    return;
  }
  // With an error code given, a failed removal is reported there and not thrown out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string binDir() { return BBS_BIN_DIR; }
std::string program(const std::string& name) { return binDir() + "/" + name; }
std::string sourceDir() { return BBS_SOURCE_DIR; }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void makeDirs(const std::string& path) { std::filesystem::create_directories(path); }

void writeFile(const std::string& path, const std::string& bytes) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out << bytes;
}

void setTime(const std::string& path, std::time_t when) {
  struct utimbuf times {when, when};
  if (utime(path.c_str(), &times) != 0) throw std::runtime_error("utime failed on " + path);
}

void setLocalTime(const std::string& path, int year, int month, int day, int hour, int minute,
                  int second) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0: September 1995 is 95 and 8.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value lets mktime work out whether summer time applies on that date.
  local.tm_isdst = -1;
  setTime(path, std::mktime(&local));
}

std::string crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

namespace {

// A pipe may take only part of the bytes, so writing goes on from `done`. An error, as when the
// program has closed its input, drops the rest without a report.
void writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

RunResult runProgram(const std::string& path, const std::vector<std::string>& args,
                     const std::string& directory, const std::string& input,
                     const std::vector<std::string>& environment, int timeoutSeconds) {
  int inPipe[2];
  int outPipe[2];
  if (pipe(inPipe) != 0 || pipe(outPipe) != 0) throw std::runtime_error("pipe failed");
  // Without this, a program that ends before reading all its input would take the test process
  // down with it.
  signal(SIGPIPE, SIG_IGN);
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    dup2(inPipe[0], 0);
    dup2(outPipe[1], 1);
    close(inPipe[0]);
    close(inPipe[1]);
    close(outPipe[0]);
    close(outPipe[1]);
    // _exit leaves the child without running the exit handlers or flushing the streams copied from
    // the test process. 125 means the directory could not be entered, 127 that the program could
    // not be started.
    if (chdir(directory.c_str()) != 0) _exit(125);
    for (const std::string& entry : environment) {
      // The first '=' divides the entry, so "A=b=c" sets A to "b=c". An entry without one is
      // skipped.
      size_t eq = entry.find('=');
      if (eq == std::string::npos) continue;
      if (eq + 1 == entry.size()) {
        unsetenv(entry.substr(0, eq).c_str());
      } else {
        setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
      }
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  close(inPipe[0]);
  close(outPipe[1]);
  writeAll(inPipe[1], input);
  // The program sees the end of its input only once this last write end is closed.
  close(inPipe[1]);

  RunResult result;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  char buffer[65536];
  bool timedOut = false;
  for (;;) {
    // The time left is worked out anew on each turn, so a program that keeps writing a little
    // cannot push the deadline back.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    if (left <= 0) {
      timedOut = true;
      break;
    }
    struct pollfd pfd {outPipe[0], POLLIN, 0};
    int ready = poll(&pfd, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    // Nothing to read yet: the next turn finds whether the time is up.
    if (ready <= 0) continue;
    ssize_t n = read(outPipe[0], buffer, sizeof buffer);
    // The end comes when no process holds the write end any more, including children the program
    // left running.
    if (n <= 0) break;
    result.output.append(buffer, static_cast<size_t>(n));
  }
  close(outPipe[0]);
  // The kill must come before waitpid, which would otherwise wait for as long as the program runs.
  if (timedOut) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  if (timedOut) {
    // Tested first, since the SIGKILL above would otherwise give 128 + 9 = 137.
    result.status = 124;
  } else if (WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.status = 128 + WTERMSIG(status);
  }
  return result;
}

}  // namespace testing_support
