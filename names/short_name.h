#pragma once
// How a host file name appears in the listing: a valid 8.3 name in capitals, any other name
// under an alias made from that name alone, such as PACKE~OU.TXT.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "names/letter_case.h"

namespace dos_names {

// A base of 1-8 and an optional extension of 1-3 characters that 8.3 names allow, one dot.
bool isShortName(std::string_view hostName);

// Six alias forms, tried in turn when a form is already taken in the directory. Form k is
// up to 5 - k valid characters of the base, '~', 2 + k characters 0-9A-Z of a hash of the
// whole host name, and up to three valid characters of the last extension; for
// packet_terminal_setup.txt:
//   form 0  PACKE~OU.TXT   FNV-1a 32 of the name's bytes, mod 36^2
//   form 1  PACK~W99.TXT   FNV-1a 32 of the byte 1 and then the name's bytes, mod 36^3
//   ...
//   form 5  ~0NECI01.TXT   FNV-1a 32 of the byte 5 and then the name's bytes, mod 36^7
// The hash characters are the number in base 36, digits 0-9 then A-Z, the highest first.
// The count of characters after the last '~' tells the forms apart.
inline constexpr int firstAliasForm = 0;
inline constexpr int lastAliasForm = 5;

// The alias of `hostName` in `form`, in capitals.
std::string aliasForm(std::string_view hostName, int form);

// The number that the hash characters of that alias write: two aliases of one form can only
// be equal when these are.
std::uint64_t aliasHashValue(std::string_view hostName, int form);

// The form of a listed name that has the shape of an alias, or nothing.
std::optional<int> aliasFormOf(std::string_view listedName);

}  // namespace dos_names
