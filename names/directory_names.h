#pragma once
// The names of one host directory as the rules of DOS names read them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dos_names {

// Hands every name of one directory that does not begin with '.' to the given function, in
// any order, as often as it is called; it stops early when the function returns false.
using NameVisitor = std::function<bool(std::string_view)>;
using NameReading = std::function<void(const NameVisitor&)>;

// When a name came into the directory, as a count of nanoseconds: the larger, the later.
// Asked only of names that want the same alias.
using ArrivalTime = std::function<std::int64_t(std::string_view)>;

struct DirectoryNames {
  NameReading read;
  ArrivalTime arrival;

  void operator()(const NameVisitor& visit) const { read(visit); }
};

// The names of a directory read once into `names`, which must stay while they are read.
inline DirectoryNames namesHeld(const std::vector<std::string>& names, ArrivalTime arrival) {
  return {[&names](const NameVisitor& visit) {
            for (const std::string& name : names) {
              if (!visit(name)) return;
            }
          },
          std::move(arrival)};
}

}  // namespace dos_names
