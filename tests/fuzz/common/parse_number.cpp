// ParseNumber on any text: a value or the overflow error, never a crash or another exception.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/error_code.h"
#include "common/number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Text text(reinterpret_cast<const char*>(data), size);
  try {
    double value = ParseNumber(text);
    if (!std::isfinite(value)) std::abort();
    try {
      FormatSingle(ToSingle(value));
    } catch (const RuntimeError& error) {
      if (error.code != ErrorCode::overflow) std::abort();
    }
  } catch (const RuntimeError& error) {
    if (error.code != ErrorCode::overflow) std::abort();
  }
  return 0;
}
