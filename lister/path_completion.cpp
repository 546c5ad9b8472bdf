#include "lister/path_completion.h"

#include <algorithm>

#include "names/letter_case.h"

namespace belkun {

namespace {

// A full path C:\CWD\GIVEN: the drive, then the components of the current directory that
// are still in it (`hostLength` characters from position 2), then what the operator gave.
// The cuts count only the drive and the given text, so a long working directory never
// shortens the path given.
struct ExpandedPath {
  std::string text;
  std::size_t hostLength = 0;
};

void cut(ExpandedPath& path, std::size_t limit) {
  if (path.text.size() > limit + path.hostLength) path.text.resize(limit + path.hostLength);
}

std::string cut(std::string text, std::size_t limit) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

// The expansion: drive, current directory and the remaining text, then one pass over the
// components that folds letters and resolves "." and "..".
ExpandedPath expandPath(const std::string& path, const DriveFacts& facts) {
  std::string text = path;
  std::replace(text.begin(), text.end(), '/', '\\');
  char drive = facts.currentDrive;
  if (text.size() >= 2 && text[1] == ':') {
    drive = dos_names::upperLetter(text[0]);
    text.erase(0, 2);
  }
  std::string written;
  std::size_t givenStart = 0;  // where the given text begins in `written`
  if (text.empty() || text[0] != '\\') {
    std::optional<std::string> directory = facts.currentDirectory(drive);
    written = "\\";
    if (directory && !directory->empty()) written += *directory + "\\";
    givenStart = written.size();
  }
  written += text;

  ExpandedPath full{std::string{dos_names::upperLetter(drive), ':'}, 0};
  std::size_t start = 0;  // `written` begins with '\'; each component follows one
  while (start < written.size()) {
    std::size_t end = written.find('\\', start + 1);
    if (end == std::string::npos) end = written.size();
    std::string component = written.substr(start + 1, end - start - 1);
    std::transform(component.begin(), component.end(), component.begin(), dos_names::upperLetter);
    if (component == "..") {
      if (full.text.size() > 2) full.text.erase(full.text.rfind('\\'));
      full.hostLength = std::min(full.hostLength, full.text.size() - 2);
    } else if (component != "." && (!component.empty() || end == written.size())) {
      // An empty component inside the path (C:\\BBS, or a prefix ending in / before an entry
      // beginning with one) names no directory, as in the paths of kolvar and vostrane.
      full.text += "\\" + component;
      if (end < givenStart) full.hostLength = full.text.size() - 2;
    }
    start = end;
  }
  if (full.text.back() == ':') full.text += '\\';
  cut(full, patternLimit);
  return full;
}

}  // namespace

std::string completePath(const std::string& path, const DriveFacts& facts) {
  ExpandedPath full = expandPath(path, facts);
  if (full.text.back() != '\\' && facts.isDirectory(full.text)) {
    full.text += '\\';
    cut(full, patternLimit);
  }

  std::size_t split = full.text.find_last_of("\\:") + 1;
  std::string directoryPart = full.text.substr(0, split);
  // A longer directory part cut inside a component would name another directory; ending it
  // with '\' keeps the pattern a directory followed by NAME.EXT.
  if (directoryPart.size() > directoryPartLimit + full.hostLength) {
    directoryPart.resize(directoryPartLimit + full.hostLength);
    directoryPart.back() = '\\';
  }
  std::string rest = full.text.substr(split);
  std::size_t dot = rest.find('.');
  std::string namePart = cut(rest.substr(0, dot), 8);
  std::string extensionPart = dot == std::string::npos ? "" : cut(rest.substr(dot), 4);
  if (namePart.empty()) namePart = "*";
  if (extensionPart.empty()) extensionPart = ".*";
  ExpandedPath pattern{directoryPart + namePart + extensionPart, full.hostLength};
  cut(pattern, patternLimit);
  return pattern.text;
}

}  // namespace belkun
