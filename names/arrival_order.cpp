/*
 * Compares names by arrival, fetching each time through the callback on first need and from the
 * map afterwards.
 */
#include "names/arrival_order.h"

namespace dos_names {

bool arrivedBefore(const NameArrival& name, const NameArrival& other) {
  return name.arrival != other.arrival ? name.arrival < other.arrival : name.name < other.name;
}

bool ArrivalOrder::before(std::string_view name, std::string_view other) {
  if (name == other) return false;
  return arrivedBefore({name, arrivalOf(name)}, {other, arrivalOf(other)});
}

std::int64_t ArrivalOrder::arrivalOf(std::string_view name) {
  auto known = known_.find(name);
  if (known != known_.end()) return known->second;
  std::int64_t arrival = arrival_(name);
  // The map keeps its own string, since the viewed characters may be gone by the next lookup.
  known_.emplace(std::string(name), arrival);
  return arrival;
}

}  // namespace dos_names
