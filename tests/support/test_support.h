#pragma once
// Shared helpers for the tests: a fresh temporary directory, files as bytes, and running a
// built program with arguments and standard input, capturing its standard output.
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A fresh directory under $TMPDIR (or /tmp). Removed at the end of a passing test; a failing
// test leaves it behind and prints where it is.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // `relative` joined to the directory.
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

// Makes `directory` the current directory for its lifetime.
class InDirectory {
 public:
  explicit InDirectory(const std::string& directory) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~InDirectory() { std::filesystem::current_path(previous_); }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

// The directory of the built programs, and the path of one of them ("belkun").
std::string binDir();
std::string program(const std::string& name);
std::string sourceDir();

std::string readFile(const std::string& path);
// Writes `bytes`, creating the parent directories.
void writeFile(const std::string& path, const std::string& bytes);
void makeDirs(const std::string& path);
// Sets the last-write time (and access time) of `path` to the local time given.
void setLocalTime(const std::string& path, int year, int month, int day, int hour = 12,
                  int minute = 0, int second = 0);
void setTime(const std::string& path, std::time_t when);

struct RunResult {
  int status = -1;       // exit status, or 128 + signal number
  std::string output;    // standard output
};
// Runs `path` with `args` in `directory`, `input` on standard input (a pipe), standard output
// captured, standard error inherited. Extra environment entries are "NAME=value"; an entry
// "NAME=" with nothing after it removes NAME. Gives up after `timeoutSeconds` (status 124).
RunResult runProgram(const std::string& path, const std::vector<std::string>& args,
                     const std::string& directory, const std::string& input = "",
                     const std::vector<std::string>& environment = {}, int timeoutSeconds = 60);

// "\r\n"-joined lines, each ended: crlf({"a", "b"}) == "a\r\nb\r\n".
std::string crlf(const std::vector<std::string>& lines);

}  // namespace testing_support
