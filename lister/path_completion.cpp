#include "lister/path_completion.h"

#include <algorithm>

#include "lister/letter_case.h"

namespace belkun {

namespace {

std::string cut(std::string text, std::size_t limit) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

// Step 1: drive, current directory and the remaining text, then one pass over the
// components that folds letters and resolves "." and "..".
std::string expandPath(const std::string& path, const DriveFacts& facts) {
  std::string text = path;
  std::replace(text.begin(), text.end(), '/', '\\');
  char drive = facts.currentDrive;
  if (text.size() >= 2 && text[1] == ':') {
    drive = upperLetter(text[0]);
    text.erase(0, 2);
  }
  std::string written;
  if (text.empty() || text[0] != '\\') {
    std::optional<std::string> directory = facts.currentDirectory(drive);
    written = "\\";
    if (directory && !directory->empty()) written += *directory + "\\";
  }
  written += text;

  std::string full{upperLetter(drive), ':'};
  std::size_t start = 0;  // `written` begins with '\'; each component follows one
  while (start < written.size()) {
    std::size_t end = written.find('\\', start + 1);
    if (end == std::string::npos) end = written.size();
    std::string component = written.substr(start + 1, end - start - 1);
    std::transform(component.begin(), component.end(), component.begin(), upperLetter);
    if (component == "..") {
      if (full.size() > 2) full.erase(full.rfind('\\'));
    } else if (component != ".") {
      full += "\\" + component;
    }
    start = end;
  }
  if (full.back() == ':') full += '\\';
  return cut(full, patternLimit);
}

}  // namespace

std::string completePath(const std::string& path, const DriveFacts& facts) {
  std::string full = expandPath(path, facts);
  if (full.back() != '\\' && facts.isDirectory(full)) full = cut(full + "\\", patternLimit);

  std::size_t split = full.find_last_of("\\:") + 1;
  std::string directoryPart = full.substr(0, split);
  // A longer directory part cut inside a component would name another directory; ending it
  // with '\' keeps the pattern a directory followed by NAME.EXT.
  if (directoryPart.size() > directoryPartLimit) {
    directoryPart.resize(directoryPartLimit);
    directoryPart.back() = '\\';
  }
  std::string rest = full.substr(split);
  std::size_t dot = rest.find('.');
  std::string namePart = cut(rest.substr(0, dot), 8);
  std::string extensionPart = dot == std::string::npos ? "" : cut(rest.substr(dot), 4);
  if (namePart.empty()) namePart = "*";
  if (extensionPart.empty()) extensionPart = ".*";
  return cut(directoryPart + namePart + extensionPart, patternLimit);
}

}  // namespace belkun
