// Any bytes as a FILES.BBS: the reader must neither fail nor give a text that does not fit.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalog/files_bbs.h"
#include "description_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  checkTable(readFilesBbs(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
