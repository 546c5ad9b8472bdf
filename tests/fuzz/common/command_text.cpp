// SplitCommandText and FindProgram on any command text: every byte other than a blank lands in
// a word or in the redirection, no word is empty or holds a blank, and the program found (in a
// small tree of programs on PATH, or by a name with a directory part) is an executable file
// whose name, or the name its directory lists it under, is the one asked for in some letter
// case, perhaps without ".EXE" or ".COM".
// Nothing is started.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/command_interpreter.h"
#include "common/program_lookup.h"
#include "common/text.h"
#include "names/host_names.h"
#include "tests/fuzz/common/temporary_tree.h"

namespace {

// The tree the lookups run in: its bin/ and other/ are PATH.
void makeTree() {
  std::string root = fuzz_tree::MakeTree(
      "fuzz-command-text", {"bin", "other", "other/Sub", "other/DIRPROG"},
      {{"bin/Belkun", 0755}, {"bin/TOOL.EXE", 0755}, {"bin/data", 0644}, {"other/Prog", 0755},
       {"other/Sub/inner", 0755}});
  setenv("PATH", (root + "/bin:" + root + "/nowhere:" + root + "/other").c_str(), 1);
}

std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The names a lookup of `name` may find: the name itself and, for "X.EXE" or "X.COM", "X".
bool answersTo(const std::string& found, const std::string& name) {
  std::string upperFound = UpperCase(found);
  std::string upperName = UpperCase(name);
  if (upperFound == upperName) return true;
  return upperName.size() > 4 &&
         (upperName.ends_with(".EXE") || upperName.ends_with(".COM")) &&
         upperFound == upperName.substr(0, upperName.size() - 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (makeTree(), true);
  (void)ready;
  fuzz_tree::InsideTree inside;
  Text text(reinterpret_cast<const char*>(data), size);
  CommandLine line = SplitCommandText(text);

  size_t nonBlank = 0;
  for (char byte : text) nonBlank += byte != ' ';
  size_t placed = line.redirected ? 1 + line.outputFile.size() : 0;
  for (const std::string& word : line.words) {
    if (word.empty() || word.find(' ') != std::string::npos) std::abort();
    placed += word.size();
  }
  if (placed != nonBlank) std::abort();
  if (line.outputFile.find(' ') != std::string::npos) std::abort();
  if (!line.redirected && !line.outputFile.empty()) std::abort();

  if (line.words.empty()) return 0;
  const std::string& name = line.words[0];
  std::string found = FindProgram(name);
  if (found.empty()) return 0;
  struct stat info {};
  if (stat(found.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !(info.st_mode & 0111)) {
    std::abort();
  }
  // A name with a directory part is resolved component by component: only its last one is
  // compared here.
  std::string asked = name.substr(name.find_last_of("/\\:") + 1);
  std::string directory = found.substr(0, found.rfind('/') + 1);
  if (!asked.empty() && !answersTo(baseName(found), asked) &&
      !answersTo(dos_names::listedNameIn(directory, baseName(found)), asked)) {
    std::abort();
  }
  return 0;
}
