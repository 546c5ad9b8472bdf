#pragma once
// The order in which names of one directory have a claim to an alias they all want: the name
// that came into the directory first, and of names that came in the same instant (the clock of
// the file system has a resolution) the smaller byte by byte. Each name's arrival is asked
// once, so the order stays one order while a directory is settled.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "names/directory_names.h"

namespace dos_names {

// One name of a directory and when it came in (directory_names.h).
struct NameArrival {
  std::string_view name;
  std::int64_t arrival;
};

// Whether `name` came into the directory before `other`: the earlier arrival, and of two in the
// same instant the smaller name byte by byte. The one order of a directory's names, also the
// one in which a listing without room for them all takes them.
bool arrivedBefore(const NameArrival& name, const NameArrival& other);

class ArrivalOrder {
 public:
  explicit ArrivalOrder(const ArrivalTime& arrival) : arrival_(arrival) {}

  // Whether `name` has the better claim than `other`.
  bool before(std::string_view name, std::string_view other);

 private:
  std::int64_t arrivalOf(std::string_view name);

  // Looks names up as views, without making a string of each.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };

  const ArrivalTime& arrival_;
  std::unordered_map<std::string, std::int64_t, NameHash, std::equal_to<>> known_;
};

}  // namespace dos_names
