#pragma once
// Every line of a large text file in a few blocks of memory, as views: a hundred thousand lines
// cost a handful of allocations instead of one each, and no line is copied again.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "common/text.h"

class LineBlock {
 public:
  // The lines stay where they are as long as the block lives, even when it is moved.
  const std::vector<std::string_view>& lines() const { return lines_; }
  std::size_t size() const { return lines_.size(); }
  std::string_view operator[](std::size_t at) const { return lines_[at]; }
  auto begin() const { return lines_.begin(); }
  auto end() const { return lines_.end(); }

  // Appends a copy of `line`.
  void append(std::string_view line);

 private:
  std::vector<std::unique_ptr<char[]>> chunks_;
  std::size_t roomLeft_ = 0;
  char* free_ = nullptr;
  std::vector<std::string_view> lines_;
};

// Every line of the file `name` as ReadAllLines gives them, read on `channel` in `mode` and
// closed again (raises as OpenFile and ReadLine do).
LineBlock ReadLineBlock(const Text& name, Channel channel, FileMode mode = FileMode::input);
