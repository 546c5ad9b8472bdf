#pragma once
// How a host file name appears in the listing: a valid 8.3 name in capitals, any other name
// under a numbered alias such as LONGFI~1.TXT, unique within its directory.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lister/letter_case.h"

namespace belkun {

// A base of 1-8 and an optional extension of 1-3 characters that 8.3 names allow, one dot.
bool isShortName(std::string_view hostName);

// Hands out the aliases of one directory, in the order its entries are delivered. The
// book keeps 32-bit hashes only, so a directory of 100,000 long names stays small; a hash
// that two aliases share only makes the second skip a number.
class AliasBook {
 public:
  // A valid 8.3 name of the directory that looks like an alias, so no alias takes it.
  void reserve(std::string_view shortName);
  // The alias of a host name that is not a valid 8.3 name.
  std::string aliasFor(std::string_view hostName);

 private:
  bool taken(std::uint32_t hash) const;
  void take(std::uint32_t hash);
  std::uint32_t& nextNumber(std::uint32_t hash);

  std::vector<std::uint32_t> takenSlots_;  // open addressing, 0 is an empty slot
  std::size_t takenCount_ = 0;
  struct Counter {
    std::uint32_t hash = 0;
    std::uint32_t next = 0;
  };
  std::vector<Counter> counterSlots_;
  std::size_t counterCount_ = 0;
};

}  // namespace belkun
