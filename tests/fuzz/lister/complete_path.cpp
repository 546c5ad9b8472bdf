// Path completion over arbitrary bytes: never a crash, and always a pattern that ends in
// DIRECTORY\NAME.EXT, within 79 characters besides the current directory written in front.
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

// The most the current directory C:\WORK\SUB adds in front of the given text.
constexpr std::size_t workingDirectoryLength = sizeof("\\WORK\\SUB") - 1;

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path(reinterpret_cast<const char*>(data), size);
  if (path.size() > 79) path.resize(79);  // parameters are cut before completion
  std::string pattern = belkun::completePath(path, facts);
  check(pattern.size() <= belkun::patternLimit + workingDirectoryLength);
  check(pattern.size() >= 2 && pattern[1] == ':');
  std::size_t split = pattern.find_last_of("\\:") + 1;
  check(split <= belkun::directoryPartLimit + workingDirectoryLength);
  std::string file = pattern.substr(split);
  std::size_t dot = file.find('.');
  check(dot != std::string::npos && dot >= 1 && dot <= 8);
  check(file.size() - dot <= 4);
  return 0;
}
