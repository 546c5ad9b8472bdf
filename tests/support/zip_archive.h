#pragma once
// Small ZIP archives for the tests of FILE_ID.DIZ: members stored uncompressed, with their
// CRC, local headers, central directory and end record, as any ZIP tool writes them.
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ZipMember {
  std::string name;
  std::string bytes;
  bool encrypted = false;  // only the flag is set: a reader must refuse the member
};

std::string zipArchive(const std::vector<ZipMember>& members);

}  // namespace testing_support
