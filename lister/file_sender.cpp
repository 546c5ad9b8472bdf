/*
 * Copies one resolved file to a descriptor block by block, turning each failure into an exit
 * status and a cause that the command-line run prints on standard error.
 */
#include "lister/file_sender.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "lister/belkun.h"
#include "lister/host_path_resolver.h"
#include "lister/standard_output.h"

namespace belkun {

namespace {

constexpr std::size_t blockSize = 64 * 1024;

}  // namespace

Sending sendFile(std::string_view dosPath, int output) {
  const Resolution resolution = resolveHostPath(dosPath);
  if (resolution.status != exitResolved) return {resolution.status, resolution.cause};
  const int input = resolution.file.fd();
  struct stat info {};
  if (fstat(input, &info) != 0) return {exitNoSuchFile, std::strerror(errno)};
  std::vector<char> block(blockSize);  // on the heap: belkun may run with a small stack limit
  // The size taken above bounds the copy: 150,000 bytes are asked for as 65,536, 65,536 and 18,928
  // when reads come back full; an empty file skips the loop and succeeds.
  for (off_t left = info.st_size; left > 0;) {
    const ssize_t got =
        read(input, block.data(), static_cast<std::size_t>(std::min<off_t>(left, blockSize)));
    // Interrupted before any byte arrived: `left` is unchanged, so the same read is repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {exitNoSuchFile, std::strerror(errno)};
    // A file cut short meanwhile: what was sent is no whole file, and the status must say so.
    if (got == 0) return {exitNoSuchFile, "the file was cut short while it was sent"};
    // Only `got` bytes go out, since a short read leaves the previous block's bytes behind them.
    if (const std::optional<int> error =
            writeAll(output, {block.data(), static_cast<std::size_t>(got)})) {
      // Earlier blocks stay written, so a failed run may leave the file's beginning on the output.
      return {exitOutputFailed, std::strerror(*error)};
    }
    left -= got;
  }
  return {exitResolved, ""};
}

int runSend(const std::string& dosPath) {
  const Sending sending = sendFile(dosPath, STDOUT_FILENO);
  if (sending.status != exitResolved) {
    // exitOutputFailed (2) differs from the resolver's 3 and 4, so the status alone tells which
    // side failed.
    const std::string subject = sending.status == exitOutputFailed ? "standard output" : dosPath;
    writeStandardError("belkun: " + subject + ": " + sending.cause + "\n");
  }
  return sending.status;
}

}  // namespace belkun
