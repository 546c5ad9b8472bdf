// ReadLine over any file: it ends, no line is longer than a text, and apart from CR and LF
// (which may end lines) every byte before the first Ctrl-Z comes back in order, NULs excepted.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/program_frame.h"
#include "common/files.h"

namespace {

bool isLineByte(char byte) { return byte == '\r' || byte == '\n'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/fuzz-read-line-" + std::to_string(getpid());
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  std::string expected;
  for (size_t i = 0; i < size && data[i] != 0x1A; ++i) {
    char byte = static_cast<char>(data[i]);
    if (byte != '\0' && !isLineByte(byte)) expected += byte;
  }
  std::string delivered;
  OpenFile(path, Channel{1}, FileMode::input);
  while (!AtEndOfFile(Channel{1})) {
    Text line = ReadLine(Channel{1});
    if (line.size() > static_cast<size_t>(kMaxTextLength)) std::abort();
    for (char byte : line) {
      if (byte == '\0') std::abort();
      if (!isLineByte(byte)) delivered += byte;
    }
  }
  try {
    ReadLine(Channel{1});
    std::abort();
  } catch (const RuntimeError& error) {
    if (error.code != ErrorCode::inputPastEndOfFile) std::abort();
  }
  CloseFiles();
  unlink(path.c_str());
  if (delivered != expected) std::abort();
  return 0;
}
