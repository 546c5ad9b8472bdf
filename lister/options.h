#pragma once
// The parameters of a run: option groups introduced by '-' and one path.
#include <optional>
#include <string>
#include <vector>

#include "lister/list_entry.h"

namespace belkun {

inline constexpr std::size_t parameterLimit = 79;

extern bool wideForm;
extern SortOrder sortOrder;
extern std::string searchPattern;  // the path given, until completePath completes it

// The command tail as DOS splits it: at every run of bytes with codes 32 and below, with no
// quoting, whatever the shell has already split.
std::vector<std::string> splitCommandTail(const std::vector<std::string>& arguments);

// What a command tail asks for: a listing, or, when the whole tail is the one word
// "--help", "-h" or "/?" (or "--version"), the usage (or the version).
enum class TailRequest { listing, usage, version };
TailRequest requestOf(const std::vector<std::string>& parameters);

// `belkun --resolve PATH` and `belkun --send PATH`, for the host program: the word is the
// first argument and PATH the one argument after it, taken whole and never split, since a
// board user typed it and it may hold any byte.
enum class HostFileRequest { resolve, send };
struct HostFileCall {
  HostFileRequest request;
  std::optional<std::string> path;  // nothing unless exactly one argument follows the word
};
// The call that the arguments (as the program was given them) make, or nothing for a listing.
std::optional<HostFileCall> hostFileCallOf(const std::vector<std::string>& arguments);

// Sets wideForm, sortOrder and searchPattern from the parameters, each cut to 79
// characters. N, S, T and W in any case are options, the last of N, S and T counting; any
// other character after a '-' stops the reading and is returned as typed.
std::optional<char> readParameters(const std::vector<std::string>& parameters);

}  // namespace belkun
