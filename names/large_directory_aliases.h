#pragma once
// The aliases of a directory too large to hold its names in memory (see listed_names.h for the
// rule). Settling keeps only the names that matter and a bounded table of first-form aliases,
// and reads the directory again for what one reading could not tell.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "names/directory_names.h"

namespace dos_names {

// The aliases of `hostNames`, names of the directory that are not valid 8.3 names.
std::vector<std::string> settleAliasesOfLargeDirectory(const std::vector<std::string>& hostNames,
                                                       const DirectoryNames& directory);

// The name that is not a valid 8.3 name listed under `alias` in the directory, if any.
std::optional<std::string> hostNameOfAliasInLargeDirectory(std::string_view alias,
                                                           const DirectoryNames& directory);

}  // namespace dos_names
