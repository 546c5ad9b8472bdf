#pragma once
// Settling aliases that meet inside one directory. A name takes the first of its alias
// forms that no valid 8.3 name of the directory holds and that no smaller name (compared
// byte by byte) still in play for that form also wants; a name that loses goes on to its
// next form. So an alias depends on its own name and on the names it meets, never on the
// order of the directory, and a real name that looks like an alias keeps it. The sixth form
// is taken as it is.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace belkun {

// Hands every name of one directory that does not begin with '.' to the given function,
// in any order, as often as it is called. Settling keeps only the names that matter and a
// bounded table of first-form aliases.
using DirectoryNames = std::function<void(const std::function<void(std::string_view)>&)>;

// Where the names come from on each reading: names held in memory cost next to nothing to
// read again, a directory on disk costs a walk of all its entries.
enum class NameReadings { heldInMemory, fromDisk };

// The aliases of `hostNames`, names of the directory that are not valid 8.3 names. From disk,
// the first reading gathers at once who else wants each form of the names asked about, and the
// directory is read again only when a rival found there must itself be settled in a later form
// than the first. Held in memory, only the first forms are gathered at first and the later
// forms of the names that lose them after, which costs more readings and less work.
std::vector<std::string> settleAliases(const std::vector<std::string>& hostNames,
                                       const DirectoryNames& directory, NameReadings readings);

// The host name listed under `alias` in the directory, if any.
std::optional<std::string> hostNameOfAlias(std::string_view alias,
                                           const DirectoryNames& directory);

}  // namespace belkun
