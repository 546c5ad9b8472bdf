/*
 * Splits and interprets a command line. splitCommandTail produces the parameters that requestOf
 * and readParameters take, while hostFileCallOf works on the arguments before any splitting. Only
 * readParameters touches shared state: the three globals below, which it resets before reading.
 */
#include "lister/options.h"

#include "names/letter_case.h"

namespace belkun {

bool wideForm = false;
SortOrder sortOrder = SortOrder::none;
std::string searchPattern;

std::vector<std::string> splitCommandTail(const std::vector<std::string>& arguments) {
  std::vector<std::string> parameters;
  for (const std::string& argument : arguments) {
    std::string current;
    for (char c : argument) {
      // Without the cast, bytes from 128 up would be negative where char is signed and would split
      // the word.
      if (static_cast<unsigned char>(c) <= 32) {
        if (!current.empty()) parameters.push_back(current);
        current.clear();
      } else {
        current += c;
      }
    }
    if (!current.empty()) parameters.push_back(current);
  }
  return parameters;
}

TailRequest requestOf(const std::vector<std::string>& parameters) {
  if (parameters.size() != 1) return TailRequest::listing;
  const std::string& word = parameters.front();
  if (word == "--help" || word == "-h" || word == "/?") return TailRequest::usage;
  if (word == "--version") return TailRequest::version;
  return TailRequest::listing;
}

std::optional<HostFileCall> hostFileCallOf(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return std::nullopt;
  HostFileCall call{};
  if (arguments.front() == "--resolve") {
    call.request = HostFileRequest::resolve;
  } else if (arguments.front() == "--send") {
    call.request = HostFileRequest::send;
  } else {
    return std::nullopt;
  }
  // Any other argument count still makes a call, but with no path, which differs from an empty
  // path given.
  if (arguments.size() == 2) call.path = arguments[1];
  return call;
}

std::optional<char> readParameters(const std::vector<std::string>& parameters) {
  wideForm = false;
  sortOrder = SortOrder::none;
  searchPattern.clear();
  for (const std::string& whole : parameters) {
    std::string parameter = whole.substr(0, parameterLimit);
    // A lone "-" passes as an option group without letters, and a later path replaces an earlier
    // one.
    if (parameter.empty() || parameter[0] != '-') {
      searchPattern = parameter;
      continue;
    }
    // Letters apply from left to right: "-SWN" sets bySize, wideForm, then byName, so the sort
    // ends by name.
    for (std::size_t i = 1; i < parameter.size(); ++i) {
      char typed = parameter[i];
      char letter = dos_names::upperLetter(typed);
      switch (letter) {
        case 'N':
          sortOrder = SortOrder::byName;
          break;
        case 'S':
          sortOrder = SortOrder::bySize;
          break;
        case 'T':
          sortOrder = SortOrder::byTime;
          break;
        case 'W':
          wideForm = true;
          break;
        default:
          // Settings made before this letter stay in force.
          return typed;
      }
    }
  }
  return std::nullopt;
}

}  // namespace belkun
