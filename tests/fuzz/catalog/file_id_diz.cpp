// Any bytes as a file of the area, read for its FILE_ID.DIZ (archives damaged, cut or made up
// included): no failure, no hang, and only a text that fits. The bytes go into one memory file,
// handed over from its start as the merge hands over a file it opened.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "catalog/file_id_diz.h"
#include "description_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int fd = memfd_create("area-file", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) std::abort();
  if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  if (const auto text = fileIdDescription(fd)) checkDescription(*text);
  return 0;
}
