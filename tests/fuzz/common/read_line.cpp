// ReadLine over any file: it ends, no line is longer than a text, and apart from CR and LF
// (which may end lines) every byte before the first Ctrl-Z comes back in order, NULs excepted.
// An input that starts with "L" stands for a long file, so that a few bytes reach lines that
// cross the text limit of 32,767 bytes: the next two bytes give a count (times two, up to
// 131,070), the third the byte repeated that often, and the rest of the input is split in two
// around that run.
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

std::string fileBytes(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  if (size < 4 || data[0] != 'L') return input;
  size_t count = ((static_cast<size_t>(data[1]) << 8) | data[2]) * 2;
  std::string rest = input.substr(4);
  size_t half = rest.size() / 2;
  return rest.substr(0, half) + std::string(count, static_cast<char>(data[3])) + rest.substr(half);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/fuzz-read-line-" + std::to_string(getpid());
  const std::string bytes = fileBytes(data, size);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);

  std::string expected;
  for (size_t i = 0; i < bytes.size() && bytes[i] != 0x1A; ++i) {
    char byte = bytes[i];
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
