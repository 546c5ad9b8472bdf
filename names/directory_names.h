#pragma once
// The names of one host directory as the rules of DOS names read them.
#include <functional>
#include <string_view>

namespace dos_names {

// Hands every name of one directory that does not begin with '.' to the given function, in
// any order, as often as it is called; it stops early when the function returns false.
using NameVisitor = std::function<bool(std::string_view)>;
using DirectoryNames = std::function<void(const NameVisitor&)>;

}  // namespace dos_names
