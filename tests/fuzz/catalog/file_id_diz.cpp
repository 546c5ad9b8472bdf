// Any bytes as a file of the area, read for its FILE_ID.DIZ (archives damaged, cut or made up
// included): no failure, no hang, and only a text that fits. The bytes go into one memory file
// that is opened by its path, as the merge opens an area's files.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "catalog/file_id_diz.h"
#include "description_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int fd = memfd_create("area-file", MFD_CLOEXEC);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || ftruncate(fd, 0) != 0) std::abort();
  if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  if (const auto text = fileIdDescription(path)) checkDescription(*text);
  return 0;
}
