#include "catalog/description_text.h"

#include <algorithm>

#include "common/cp437_text.h"
#include "common/data_files.h"

namespace {

// A cut at a blank keeps at least this many characters; else the text is cut hard.
constexpr std::size_t kShortestCut = 20;

bool isControl(unsigned char byte) { return byte < 32 || byte == 127; }

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperLetter(x) == UpperLetter(y);
         });
}

}  // namespace

Text shapeDescription(std::string_view text) {
  Text shaped;
  for (char byte : text) {
    const bool blank = byte == ' ' || isControl(static_cast<unsigned char>(byte));
    if (!blank) {
      shaped += byte;
    } else if (!shaped.empty() && shaped.back() != ' ') {
      shaped += ' ';
    }
  }
  if (!shaped.empty() && shaped.back() == ' ') shaped.pop_back();
  const auto width = static_cast<std::size_t>(kInfoFieldWidth);
  if (shaped.size() <= width) return shaped;
  const std::size_t blank = shaped.rfind(' ', width);
  return shaped.substr(0, blank != Text::npos && blank >= kShortestCut ? blank : width);
}

std::optional<Text> describedAs(const DescriptionTable& table, std::string_view hostName,
                                std::string_view listedName) {
  for (const NamedDescription& entry : table) {
    if (entry.name == hostName) return entry.text;
  }
  for (const NamedDescription& entry : table) {
    if (sameName(entry.name, hostName) || sameName(entry.name, listedName)) return entry.text;
  }
  return std::nullopt;
}

DescriptionLines descriptionLines(std::string_view fileBytes, LineText text) {
  DescriptionLines result;
  if (fileBytes.starts_with("\xEF\xBB\xBF")) fileBytes.remove_prefix(3);
  fileBytes = fileBytes.substr(0, fileBytes.find('\x1A'));
  // The encoding is chosen by the texts alone, so the lines are split first.
  std::string texts;
  texts.reserve(fileBytes.size());
  while (!fileBytes.empty()) {
    const std::size_t end = fileBytes.find('\n');
    std::string_view line = fileBytes.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (text == LineText::beforeByte4) line = line.substr(0, line.find('\x04'));
    result.lines.push_back(line);
    texts.append(line).push_back('\n');
    fileBytes.remove_prefix(end == std::string_view::npos ? fileBytes.size() : end + 1);
  }
  result.utf8 = TextAsCp437(texts).converted;
  return result;
}

std::optional<LeadingName> leadingName(std::string_view line) {
  if (line.starts_with('"')) {
    const std::size_t close = line.find('"', 1);
    if (close == std::string_view::npos || close == 1) return std::nullopt;
    return LeadingName{line.substr(1, close - 1), line.substr(close + 1)};
  }
  const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
  if (end == 0) return std::nullopt;
  return LeadingName{line.substr(0, end), line.substr(end)};
}

Text fileDescription(std::string_view raw, const DescriptionLines& lines) {
  return shapeDescription(lines.utf8 ? std::string_view(TextAsCp437(raw).bytes) : raw);
}

Text dizDescription(std::string_view memberBytes) {
  const DescriptionLines member = descriptionLines(memberBytes, LineText::whole);
  Text joined;
  for (std::string_view line : member.lines) {
    if (shapeDescription(line).empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += line;
    // Enough for a full field: the rest is never shown.
    if (joined.size() > 4 * static_cast<std::size_t>(kInfoFieldWidth)) break;
  }
  return fileDescription(joined, member);
}
