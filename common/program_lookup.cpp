/*
 * Turns a program name into the path of an executable file, or an empty string. A name with a
 * directory part goes through ResolveName alone; a bare name is tried in the running program's
 * directory and then along PATH. FindProgramOnce puts a cache that lasts for the process in front
 * of that search. ProgramNotFoundCause words an empty result and tests for free descriptors at the
 * moment it is called, so it belongs right after the failed lookup.
 */
#include "common/program_lookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <vector>

#include "common/error_code.h"
#include "common/file_names.h"
#include "common/text.h"

namespace {

bool isExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0111);
}

// Keeps the trailing slash, so a file name can be appended directly; empty when the link cannot be
// read.
std::string runningProgramDirectory() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return std::string();
  std::string path(buffer, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/') + 1);
}

// The exact spelling wins, and the directory is searched for another letter case only when that
// fails.
std::string findInDirectoryExecutable(const std::string& directory, const std::string& name) {
  std::string exact = directory + name;
  if (isExecutableFile(exact)) return exact;
  std::string found = FindInDirectory(directory, name);
  if (!found.empty() && isExecutableFile(directory + found)) return directory + found;
  return std::string();
}

bool hasDirectoryPart(const std::string& name) {
  return name.find_first_of("/\\:") != std::string::npos;
}

// The part of `name` after its directory part.
std::string lastComponent(const std::string& name) {
  return name.substr(name.find_last_of("/\\:") + 1);
}

}  // namespace

std::string FindProgramOnce(const std::string& name) {
  if (hasDirectoryPart(name)) return FindProgram(name);
  static std::map<std::string, std::string> found;
  const char* path = std::getenv("PATH");
  // The NUL keeps name and PATH apart: "ab" with "c" and "a" with "bc" get different keys.
  std::string key = name + '\0' + (path != nullptr ? path : "");
  auto known = found.find(key);
  if (known != found.end() && isExecutableFile(known->second)) return known->second;
  std::string program = FindProgram(name);
  if (program.empty()) {
    // Failures are not remembered, so a program installed later in the run is still found.
    found.erase(key);
  } else {
    found[key] = program;
  }
  return program;
}

std::string ProgramNotFoundCause(const std::string& name) {
  int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (probe < 0 && (errno == EMFILE || errno == ENFILE)) return SystemCause(name, errno);
  if (probe >= 0) close(probe);
  return name + ": no such program" + (hasDirectoryPart(name) ? "" : " beside this one or on PATH");
}

std::string FindProgram(const std::string& name) {
  std::vector<std::string> names{name};
  // A last component of ".EXE" alone is a name, not an extension.
  std::string upper = UpperCase(lastComponent(name));
  // "KOLVAR.EXE" is tried as it stands, then as "KOLVAR".
  if (upper.size() > 4 && (upper.ends_with(".EXE") || upper.ends_with(".COM"))) {
    names.push_back(name.substr(0, name.size() - 4));
  }
  if (hasDirectoryPart(name)) {
    for (const std::string& candidate : names) {
      ResolvedName resolved = ResolveName(candidate);
      if (resolved.status == NameStatus::found && isExecutableFile(resolved.path)) {
        return resolved.path;
      }
    }
    return std::string();
  }
  std::vector<std::string> directories;
  std::string own = runningProgramDirectory();
  if (!own.empty()) directories.push_back(own);
  const char* path = std::getenv("PATH");
  for (std::string rest = path ? path : ""; !rest.empty();) {
    size_t colon = rest.find(':');
    std::string directory = rest.substr(0, colon);
    rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    // An empty PATH entry is skipped: "/a::/b" gives "/a/" and "/b/".
    if (!directory.empty()) directories.push_back(directory + "/");
  }
  // Directory order outranks spelling: "KOLVAR" in an earlier directory beats "KOLVAR.EXE" in a
  // later one.
  for (const std::string& directory : directories) {
    for (const std::string& candidate : names) {
      std::string found = findInDirectoryExecutable(directory, candidate);
      if (!found.empty()) return found;
    }
  }
  return std::string();
}
