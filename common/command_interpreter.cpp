#include "common/command_interpreter.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "common/console.h"
#include "common/descriptors.h"
#include "common/error_code.h"
#include "common/file_names.h"
#include "common/files.h"
#include "common/host_files.h"
#include "common/print.h"
#include "common/program_lookup.h"
#include "common/replacement_file.h"

extern char** environ;

namespace {

constexpr size_t kMaxCommandLength = 124;

// The interpreter's own lines meant for the screen, shown once the console is back.
std::vector<std::string> screenLines;
// Whether a child program ran with our standard output, which may be the terminal.
bool childUsedOurOutput = false;

// One line of the interpreter's own, to where its output goes: into a redirection file ended
// by CR LF, or onto the screen.
void say(int fd, const std::string& message) {
  if (fd == STDOUT_FILENO) {
    screenLines.push_back(message);
    return;
  }
  std::string line = message + "\r\n";
  WriteAll(fd, line);
}

const CommandResult kNotStarted{CommandResult::End::notStarted, 0, {}, {}};
const CommandResult kCommandFailed{CommandResult::End::exited, 1, {}, {}};

// The last line of what `fd` holds now, without its line end; the rest of a long text is left.
std::string lastLineOf(int fd) {
  char buffer[4096];
  ssize_t length = read(fd, buffer, sizeof buffer);
  std::string text(buffer, length > 0 ? static_cast<size_t>(length) : 0);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  size_t lineStart = text.find_last_of("\r\n");
  return lineStart == std::string::npos ? text : text.substr(lineStart + 1);
}

// Runs `words` and waits for it, noting how it ended in `result`; returns the errno of a failed
// start, 0 otherwise.
int runAndWait(const std::string& path, const std::vector<std::string>& words, int outputFd,
               CommandResult& result) {
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outputFd != STDOUT_FILENO) posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
  // A program whose output goes to a file (the lister) says its failure on standard error; the
  // caller quotes that in its own cause. The pipe does not block, so a program that writes more
  // than it holds loses the rest instead of waiting for a reader that waits for it.
  int errorPipe[2] = {-1, -1};
  bool capture = outputFd != STDOUT_FILENO && pipe2(errorPipe, O_CLOEXEC | O_NONBLOCK) == 0;
  if (capture) posix_spawn_file_actions_adddup2(&actions, errorPipe[1], STDERR_FILENO);
  // The child starts with every signal at its default and none blocked, whatever ours are.
  // All of them are named: looking here for the caught and ignored ones took a call per
  // signal on every start, and the child then queried each signal before setting it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t child = 0;
  int failure = posix_spawn(&child, path.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (capture) close(errorPipe[1]);
  if (failure != 0) {
    if (capture) close(errorPipe[0]);
    result = kNotStarted;
    return failure;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    result = {CommandResult::End::killed, WTERMSIG(status), {}, {}};
  } else {
    result = {CommandResult::End::exited, WEXITSTATUS(status), {}, {}};
  }
  if (capture) {
    result.errorLine = lastLineOf(errorPipe[0]);
    close(errorPipe[0]);
  }
  return 0;
}

bool lacksMemory(int error) { return error == ENOMEM || error == EAGAIN; }

// Copies the bytes of `sourcePath` onto `targetPath`: a file gets the whole copy or stays as it
// was; a device cannot be replaced and is written directly. Returns 0 or the errno.
int copyBytes(const std::string& sourcePath, const std::string& targetPath) {
  int input = open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (input < 0) return errno;
  struct stat targetInfo {};
  bool device = stat(targetPath.c_str(), &targetInfo) == 0 && !S_ISREG(targetInfo.st_mode);
  // A copy that is not committed removes its temporary file when it goes.
  ReplacementFile copy;
  int output = -1;
  int failure = 0;
  if (device) {
    output = open(targetPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (output < 0) failure = errno;
  } else {
    failure = CreateReplacement(targetPath, copy);
    output = copy.fd();
  }
  char buffer[65536];
  while (failure == 0) {
    ssize_t n = read(input, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failure = errno;
    if (n <= 0) break;
    failure = WriteAll(output, std::string_view(buffer, static_cast<size_t>(n)));
  }
  if (device) {
    if (output >= 0 && close(output) != 0 && failure == 0) failure = errno;
  } else if (failure == 0) {
    failure = copy.commit();
  }
  close(input);
  return failure;
}

// The interpreter's message for a failed built-in command.
CommandResult failWith(int out, const std::string& message) {
  say(out, message);
  return kCommandFailed;
}

// COPY source target, the names found in any letter case.
CommandResult copyFile(const CommandLine& line, int out) {
  if (line.words.size() < 3) return failWith(out, "Required parameter missing");
  if (line.words.size() > 3) return failWith(out, "Too many parameters");
  const std::string& sourceName = line.words[1];
  ResolvedName source = ResolveName(sourceName);
  struct stat sourceInfo {};
  if (!ValidFileName(sourceName) || source.status != NameStatus::found ||
      stat(source.path.c_str(), &sourceInfo) != 0 || S_ISDIR(sourceInfo.st_mode)) {
    return failWith(out, "File not found");
  }
  ResolvedName target = ResolveName(line.words[2]);
  if (!ValidFileName(line.words[2]) || target.status == NameStatus::missingDirectory) {
    return failWith(out, "File creation error");
  }
  std::string targetPath = target.path;
  struct stat targetInfo {};
  if (stat(targetPath.c_str(), &targetInfo) == 0 && S_ISDIR(targetInfo.st_mode)) {
    std::string inside = FindInDirectory(targetPath, source.last);
    targetPath += "/" + (inside.empty() ? source.last : inside);
  }
  if (stat(targetPath.c_str(), &targetInfo) == 0 && targetInfo.st_dev == sourceInfo.st_dev &&
      targetInfo.st_ino == sourceInfo.st_ino) {
    return failWith(out, "File cannot be copied onto itself");
  }

  int failure = copyBytes(source.path, targetPath);
  if (failure == ENOSPC || failure == EDQUOT) return failWith(out, "Insufficient disk space");
  if (failure != 0) return failWith(out, "File creation error");
  say(out, "        1 file(s) copied");
  return CommandResult{};
}

// A program that was found but could not be started: the errno, and its name as given.
struct StartFailure {
  int error = 0;
  std::string program;
};

StartFailure runProgramNamed(const CommandLine& line, int out, CommandResult& result) {
  const std::string& name = line.words[0];
  std::string path = FindProgramOnce(name);
  if (path.empty()) {
    say(out, "Bad command or file name");
    result = kNotStarted;
    result.cause = ProgramNotFoundCause(name);
    return {};
  }
  std::vector<std::string> words = line.words;
  words[0] = path;
  if (out == STDOUT_FILENO) childUsedOurOutput = true;
  int failure = runAndWait(path, words, out, result);
  if (failure != 0) result.cause = SystemCause(name, failure);
  if (failure != 0 && !lacksMemory(failure)) say(out, "Bad command or file name");
  return {failure, name};
}

// Makes or empties the redirection file by its own name, opened before it is emptied: only a
// regular file with one link (common/host_files.h), never a file a link leads to, and no FIFO
// to wait on.
OwnFileOpening openOutputFile(const ResolvedName& file, const std::string& name) {
  OwnFileOpening opening = OpenOwnFile(file.path, name, O_WRONLY | O_CREAT);
  if (opening.fd >= 0 && opening.info.st_size > 0 && ftruncate(opening.fd, 0) != 0) {
    opening.error = errno;
    opening.cause = SystemCause(name, opening.error);
    close(opening.fd);
    opening.fd = -1;
  }
  return opening;
}

// Opens the redirection file `name`, looked up once per name and current directory in a run:
// the lookup of a file that is not there reads its directory for another spelling, and the
// scan makes its listing file anew for every directory. A remembered file that cannot be
// opened is looked up afresh, so a failure has the cause a first lookup gives. Returns the
// descriptor, or -1 with `cause` saying why.
int openRedirection(const std::string& name, std::string& cause) {
  if (name.empty()) {
    cause = "no file name after >";
    return -1;
  }
  if (!ValidFileName(name)) {
    cause = name + ": not a file name";
    return -1;
  }
  static std::map<std::string, ResolvedName> known;
  char directory[4096];
  std::string key = name + '\0' + (getcwd(directory, sizeof directory) ? directory : "");
  auto remembered = known.find(key);
  if (remembered != known.end()) {
    OwnFileOpening opening = openOutputFile(remembered->second, name);
    if (opening.fd >= 0) return opening.fd;
    known.erase(remembered);
  }
  ResolvedName file = ResolveName(name);
  if (file.status == NameStatus::missingDirectory) {
    cause = SystemCause(name, ENOENT);
    return -1;
  }
  OwnFileOpening opening = openOutputFile(file, name);
  if (opening.fd >= 0) known[key] = file;
  cause = opening.cause;
  return opening.fd;
}

// The interpreter of this library: the redirection first, then the command. Whatever it
// writes itself goes where a child's output would go.
StartFailure interpret(const Text& command, CommandResult& result) {
  CommandLine line = SplitCommandText(command);
  int out = STDOUT_FILENO;
  if (line.redirected) {
    std::string cause;
    out = openRedirection(line.outputFile, cause);
    if (out < 0) {
      say(STDOUT_FILENO, "File creation error");
      result = kNotStarted;
      result.cause = cause;
      return {};
    }
  }
  StartFailure failure;
  if (!line.words.empty() && UpperCase(line.words[0]) == "COPY") {
    result = copyFile(line, out);
  } else if (!line.words.empty()) {
    failure = runProgramNamed(line, out, result);
  }
  if (out != STDOUT_FILENO) close(out);
  return failure;
}

// A shell follows a symbolic link where it redirects and waits on a FIFO: a redirection file
// that is there as anything but a regular file with one link is refused before the shell
// starts ("BBSZORB.QAL is a FIFO"); "" when there is none or it is one.
std::string shellRedirectionRefusal(const Text& command) {
  const CommandLine line = SplitCommandText(command);
  if (!line.redirected || !ValidFileName(line.outputFile)) return "";
  const ResolvedName file = ResolveName(line.outputFile);
  return file.status == NameStatus::found ? OwnFileRefusal(file.path, line.outputFile) : "";
}

}  // namespace

CommandLine SplitCommandText(const Text& command) {
  std::vector<std::string> tokens;
  size_t at = 0;
  while (at < command.size()) {
    size_t end = command.find(' ', at);
    if (end == std::string::npos) end = command.size();
    if (end > at) tokens.push_back(command.substr(at, end - at));
    at = end + 1;
  }
  CommandLine line;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (!line.redirected && tokens[i][0] == '>') {
      line.redirected = true;
      if (tokens[i].size() > 1) {
        line.outputFile = tokens[i].substr(1);
      } else if (i + 1 < tokens.size()) {
        line.outputFile = tokens[++i];
      }
      continue;
    }
    line.words.push_back(tokens[i]);
  }
  return line;
}

std::string DescribeCommandResult(const CommandResult& result) {
  std::string said = result.errorLine.empty() ? "" : " (" + result.errorLine + ")";
  switch (result.end) {
    case CommandResult::End::exited:
      return "ended with exit status " + std::to_string(result.code) + said;
    case CommandResult::End::killed:
      return "was killed by signal " + std::to_string(result.code) + said;
    case CommandResult::End::notStarted:
      break;
  }
  return result.cause.empty() ? "could not be started" : "could not be started: " + result.cause;
}

CommandResult RunCommand(const Text& command) {
  if (command.size() > kMaxCommandLength) {
    Raise(ErrorCode::illegalFunctionCall, "RunCommand",
          "command longer than " + std::to_string(kMaxCommandLength) + " bytes: " + command);
  }
  const char* comspec = std::getenv("COMSPEC");
  bool ownInterpreter = comspec == nullptr || *comspec == '\0';
  SuspendConsole();
  std::fflush(stdout);
  screenLines.clear();
  childUsedOurOutput = !ownInterpreter;
  StartFailure failure;
  CommandResult result;
  if (ownInterpreter) {
    failure = interpret(command, result);
  } else if (std::string refused = shellRedirectionRefusal(command); !refused.empty()) {
    result = kNotStarted;
    result.cause = std::move(refused);
  } else {
    ResolvedName interpreter = ResolveName(comspec);
    std::string path = interpreter.status == NameStatus::found ? interpreter.path : comspec;
    failure = {runAndWait(path, {path, "/C", command}, STDOUT_FILENO, result), comspec};
  }
  ResumeConsole(childUsedOurOutput);
  for (const std::string& line : screenLines) WriteText(line);
  if (lacksMemory(failure.error)) {
    Raise(ErrorCode::outOfMemory, "RunCommand", SystemCause(failure.program, failure.error));
  }
  if (failure.error != 0 && !ownInterpreter) {
    Raise(ErrorCode::illegalFunctionCall, "RunCommand",
          SystemCause(failure.program, failure.error));
  }
  return result;
}
