#pragma once
// DOS names on the disk: the host entry a DOS component names, and the name a listing gives a
// host entry, by the rule of listed_names.h.
#include <optional>
#include <string>
#include <string_view>

namespace dos_names {

// `name` inside the host directory `directory` ("" is the current one).
std::string joinHost(const std::string& directory, std::string_view name);

// The entry of `directory` ("" is the current one) that the DOS component `component` names,
// in any letter case: the host name in capitals, else in small letters, else the one of the
// host names equal to it but for letter case that keeps the listed name, else the host name
// listed under it as an alias. Nothing for "", "." and "..".
std::optional<std::string> findHostName(const std::string& directory, std::string_view component);

// The entry that `component`, a component of a valid DOS path (dos_path.h), names in either
// spelling of a name beyond ASCII: by its bytes as findHostName finds them, else, when they name
// no entry, by the same bytes read as code page 437, in which the catalogue writes a host name
// of UTF-8 letters ("Übungen" is 9A "bungen" there). Letters outside ASCII are compared as they
// are, in both spellings: only a to z fold.
std::optional<std::string> findHostNameInEitherSpelling(const std::string& directory,
                                                        std::string_view component);

// The name the listing of `directory` gives its entry `hostName`; a hidden name is given in
// capitals.
std::string listedNameIn(const std::string& directory, const std::string& hostName);

}  // namespace dos_names
