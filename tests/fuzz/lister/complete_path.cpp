// Path completion over arbitrary bytes: never a crash, and always a pattern of at most 79
// characters that ends in DIRECTORY\NAME.EXT.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lister/path_completion.h"

namespace {

// A fixed file system: C:\WORK is current, every path without wildcards whose last letter
// is a vowel is a directory.
const belkun::DriveFacts facts{'C',
                               [](char drive) -> std::optional<std::string> {
                                 if (drive == 'C') return std::string("WORK\\SUB");
                                 if (drive == 'D') return std::string();
                                 return std::nullopt;
                               },
                               [](const std::string& path) {
                                 return path.find_first_of("*?") == std::string::npos &&
                                        std::string("AEIOU").find(path.back()) != std::string::npos;
                               }};

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path(reinterpret_cast<const char*>(data), size);
  if (path.size() > 79) path.resize(79);  // parameters are cut before completion
  std::string pattern = belkun::completePath(path, facts);
  check(pattern.size() <= belkun::patternLimit);
  check(pattern.size() >= 2 && pattern[1] == ':');
  std::size_t split = pattern.find_last_of("\\:") + 1;
  check(split <= belkun::directoryPartLimit);
  std::string file = pattern.substr(split);
  std::size_t dot = file.find('.');
  check(dot != std::string::npos && dot >= 1 && dot <= 8);
  check(file.size() - dot <= 4);
  return 0;
}
