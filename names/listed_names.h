#pragma once
// The name a host file is listed under in its directory, and the file a listed name finds.
//
// A valid 8.3 name is listed in capitals. Of the valid 8.3 names that differ only in letter
// case (readme.txt beside README.TXT, Games beside games), one keeps that listed name: the one
// in capitals, else the one in small letters, else the first in byte order. Every other name
// gets an alias (short_name.h): it takes the first of its alias forms that no valid 8.3 name of
// the directory holds and that no name with a better claim still in play for that form also
// wants; a name that loses goes on to its next form, and the sixth form is taken as it is. The
// better claim is that of the name that came into the directory first (arrival_order.h: its
// birth time, else its change time, which no copy or upload can set back), the smaller byte
// by byte on a tie. So a file keeps its alias when others arrive, and only names that want
// one alias are ever compared. The 8.3 names that lost their listed name to another letter
// case settle after all the other names, by the same rule among themselves. So each host file
// has a listed name of its own, an alias depends on the names of its directory and never on
// their order, and a real 8.3 name that looks like an alias keeps it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "names/directory_names.h"

namespace dos_names {

// Of two host names equal but for letter case, whether `name` keeps the listed name rather
// than `other`.
bool keepsNameBefore(std::string_view name, std::string_view other);

// The listed names of `hostNames`, names of the directory that do not begin with '.'.
std::vector<std::string> listedNames(const std::vector<std::string>& hostNames,
                                     const DirectoryNames& directory);

// The host name the directory lists as `listedName` (in capitals), if any.
std::optional<std::string> hostNameListedAs(std::string_view listedName,
                                            const DirectoryNames& directory);

}  // namespace dos_names
