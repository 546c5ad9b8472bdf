#pragma once
// The error code that `operation` raises, or ErrorCode{0} when it raises none.
#include <functional>

#include "common/error_code.h"

inline ErrorCode raisedBy(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const RuntimeError& error) {
    return error.code;
  }
  return ErrorCode{0};
}
