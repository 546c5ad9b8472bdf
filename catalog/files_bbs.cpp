/*
 * Turns the bytes of a file list into a table of names and descriptions. Each line that can start
 * an entry is split into its name and the rest, the rest loses its leading columns, and what
 * remains is shaped into the description. The helpers pass views into the line, so stripping
 * copies nothing.
 */
#include "catalog/files_bbs.h"

#include <algorithm>
#include <cctype>

namespace {

std::string_view skipBlanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  // Calling substr with npos would throw, so an all-blank text returns early.
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The next word of `text` (which starts at one) and what follows it.
std::pair<std::string_view, std::string_view> nextWord(std::string_view text) {
  const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
  return {text.substr(0, end), text.substr(end)};
}

bool allDigits(std::string_view word) {
  // The empty check is needed because all_of holds for an empty range.
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char byte) {
    return std::isdigit(static_cast<unsigned char>(byte)) != 0;
  });
}

bool isDate(std::string_view word) {
  const std::size_t split = word.find_first_of("-/.");
  if (split == std::string_view::npos) return false;
  const char separator = word[split];
  int groups = 0;
  // Running while start equals the size makes a trailing separator yield an empty group, which
  // fails: "1-" is no date, while "01-02-95" gives three groups.
  for (std::size_t start = 0; start <= word.size(); ++groups) {
    const std::size_t end = std::min(word.find(separator, start), word.size());
    if (!allDigits(word.substr(start, end - start))) return false;
    start = end + 1;
  }
  return groups == 2 || groups == 3;
}

bool isCount(std::string_view word) {
  return word.size() >= 2 && word.front() == '[' && word.back() == ']';
}

// The description behind the name: a count, a size with its date, and a count again dropped.
std::string_view descriptionPart(std::string_view rest) {
  rest = skipBlanks(rest);
  if (auto [word, after] = nextWord(rest); isCount(word)) rest = skipBlanks(after);
  // "[5] 12345 01-02-95 Chess" becomes "Chess", but in "1000 levels" no date follows the number,
  // so rest is left unchanged.
  if (auto [size, afterSize] = nextWord(rest); allDigits(size)) {
    const std::string_view dated = skipBlanks(afterSize);
    if (auto [date, afterDate] = nextWord(dated); isDate(date)) rest = skipBlanks(afterDate);
  }
  if (auto [word, after] = nextWord(rest); isCount(word)) rest = skipBlanks(after);
  return rest;
}

bool isNameLine(std::string_view line) {
  return !line.empty() && line.find_first_of(" \t+|-") != 0;
}

}  // namespace

DescriptionTable readFilesBbs(std::string_view fileBytes) {
  const DescriptionLines file = descriptionLines(fileBytes, LineText::whole);
  DescriptionTable table;
  for (std::string_view line : file.lines) {
    if (!isNameLine(line)) continue;
    const std::optional<LeadingName> named = leadingName(line);
    if (!named) continue;
    Text text = fileDescription(descriptionPart(named->rest), file);
    if (!text.empty()) table.push_back({std::string(named->name), std::move(text)});
  }
  return table;
}
