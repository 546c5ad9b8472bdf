// ReadLine over any file: it ends; apart from CR and LF (which may end lines) every byte before
// the first Ctrl-Z comes back in order, NULs and a leading byte-order mark excepted; no line
// holds a CR; and the lines, written back with CR LF, read back the same, unless an LF in the
// first line made the file one of LF line ends or the first line begins with the bytes of a
// byte-order mark. An input that starts with "L" stands for a long file, so that a few bytes
// reach lines that cross the 64 KiB blocks the file is read in: the next two bytes give a count
// (times two, up to 131,070), the third the byte repeated that often, and the rest of the input
// is split in two around that run.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// Every line of the file of `bytes`; ReadLine past the last one must raise 62.
std::vector<Text> linesOf(const std::string& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  std::vector<Text> lines;
  OpenFile(path, Channel{1}, FileMode::input);
  while (!AtEndOfFile(Channel{1})) lines.push_back(ReadLine(Channel{1}));
  try {
    ReadLine(Channel{1});
    std::abort();
  } catch (const RuntimeError& error) {
    if (error.code != ErrorCode::inputPastEndOfFile) std::abort();
  }
  CloseFiles();
  unlink(path.c_str());
  return lines;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/fuzz-read-line-" + std::to_string(getpid());
  const std::string bytes = fileBytes(data, size);
  const size_t start = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  std::string expected;
  for (size_t i = start; i < bytes.size() && bytes[i] != 0x1A; ++i) {
    char byte = bytes[i];
    if (byte != '\0' && !isLineByte(byte)) expected += byte;
  }
  const std::vector<Text> lines = linesOf(path, bytes);
  std::string delivered;
  std::string written;
  for (const Text& line : lines) {
    for (char byte : line) {
      if (byte == '\0' || byte == '\r') std::abort();
      if (!isLineByte(byte)) delivered += byte;
    }
    written += line + "\r\n";
  }
  if (delivered != expected) std::abort();
  const bool readsBack = lines.empty() || (lines[0].find('\n') == Text::npos &&
                                            !lines[0].starts_with("\xEF\xBB\xBF"));
  if (readsBack && linesOf(path, written) != lines) {
    std::abort();
  }
  return 0;
}
