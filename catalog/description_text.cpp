#include "catalog/description_text.h"

#include <algorithm>

#include "common/cp437_text.h"
#include "common/data_files.h"

namespace {

// A cut at a blank keeps at least this many characters; else the text is cut hard.
constexpr std::size_t kShortestCut = 20;
// Enough of a FILE_ID.DIZ's joined lines for a full field: the rest is never shown.
constexpr std::size_t kDizTextKept = 4 * static_cast<std::size_t>(kInfoFieldWidth);

constexpr char kEscape = '\x1B';
constexpr char kCtrlA = '\x01';
constexpr char kBell = '\x07';
// The highest pipe code: |00-|15 set the foreground, |16-|23 the background, |24-|31 the
// background with blinking.
constexpr int kLastPipeCode = 31;

bool isControl(unsigned char byte) { return byte < 32 || byte == 127; }

bool inRange(char byte, unsigned char first, unsigned char last) {
  const auto code = static_cast<unsigned char>(byte);
  return code >= first && code <= last;
}

bool isDigit(char byte) { return byte >= '0' && byte <= '9'; }

bool isHexDigit(char byte) {
  return isDigit(byte) || (byte >= 'A' && byte <= 'F') || (byte >= 'a' && byte <= 'f');
}

// The shades, box-drawing lines and blocks of code page 437: frames and art, never words.
bool isDrawing(unsigned char byte) { return byte >= 0xB0 && byte <= 0xDF; }

// A letter or digit of code page 437: ASCII's, the accented Latin letters (Ç to Ü, á to Ñ)
// and the Greek ones (α to δ, φ, ε).
bool isLetterOrDigit(unsigned char byte) {
  return isDigit(static_cast<char>(byte)) || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z') || (byte >= 0x80 && byte <= 0x9A) ||
         (byte >= 0xA0 && byte <= 0xA5) || (byte >= 0xE0 && byte <= 0xEB) || byte == 0xED ||
         byte == 0xEE;
}

bool holdsLetterOrDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char byte) { return isLetterOrDigit(static_cast<unsigned char>(byte)); });
}

// The length of the escape sequence at `at` (an ESC) of `text`, by the forms of ECMA-48:
// ESC [ with parameter and intermediate bytes and a final byte; ESC ], P, X, ^ or _ with a
// string up to BEL or ESC \; any other ESC with intermediate bytes and a final byte. A sequence
// cut short ends where its bytes end.
std::size_t escapeLength(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  if (end == text.size()) return 1;
  if (text[end] == '[') {
    ++end;
    while (end < text.size() && inRange(text[end], 0x30, 0x3F)) ++end;
    while (end < text.size() && inRange(text[end], 0x20, 0x2F)) ++end;
    if (end < text.size() && inRange(text[end], 0x40, 0x7E)) ++end;
    return end - at;
  }
  if (std::string_view("]PX^_").find(text[end]) != std::string_view::npos) {
    for (++end; end < text.size(); ++end) {
      if (text[end] == kBell) return end + 1 - at;
      if (text[end] == kEscape && end + 1 < text.size() && text[end + 1] == '\\') {
        return end + 2 - at;
      }
    }
    return end - at;
  }
  while (end < text.size() && inRange(text[end], 0x20, 0x2F)) ++end;
  if (end < text.size() && inRange(text[end], 0x30, 0x7E)) ++end;
  return end - at;
}

// The length of the colour code that ends `plain`, 0 when none does: a pipe code, an @X code,
// or a colour sequence that lost its ESC, "[0m" or parameters with a semicolon ("[1;33m"), as
// ANSI art resets and sets its colours (a "[3m]" or "[40m band" of a text stays).
std::size_t codeAtEnd(std::string_view plain) {
  const std::size_t size = plain.size();
  if (size < 3) return 0;
  const char first = plain[size - 2];
  const char second = plain[size - 1];
  if (plain[size - 3] == '|' && isDigit(first) && isDigit(second) &&
      (first - '0') * 10 + (second - '0') <= kLastPipeCode) {
    return 3;
  }
  if (size >= 4 && plain.substr(size - 4, 2) == "@X" && isHexDigit(first) && isHexDigit(second)) {
    return 4;
  }
  if (second != 'm') return 0;
  const std::size_t open = plain.find_last_not_of("0123456789;", size - 2);
  if (open == std::string_view::npos || plain[open] != '[') return 0;
  const std::string_view parameters = plain.substr(open + 1, size - 2 - open);
  const bool reset =
      !parameters.empty() && parameters.find_first_not_of('0') == std::string_view::npos;
  const bool colours = parameters.find(';') != std::string_view::npos &&
                       std::any_of(parameters.begin(), parameters.end(), isDigit);
  return reset || colours ? size - open : 0;
}

// `text` without its colour codes and escape sequences. A code is looked for where each kept
// byte ends the text kept so far, so that none is left behind, not even one that stood around
// another ("|1|155", "@@X1FX1F").
Text withoutCodes(std::string_view text) {
  Text plain;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == kEscape) {
      at += escapeLength(text, at);
    } else if (text[at] == kCtrlA) {
      at += 2;
    } else {
      plain += text[at++];
      plain.resize(plain.size() - codeAtEnd(plain));
    }
  }
  return plain;
}

// Whether `byte` is no end of a text but part of the frame around it: a blank, a control or
// a drawing character.
bool isFrame(unsigned char byte) { return byte == ' ' || isControl(byte) || isDrawing(byte); }

std::string_view withoutFrame(std::string_view text) {
  const auto kept = [](char byte) { return !isFrame(static_cast<unsigned char>(byte)); };
  const auto first = std::find_if(text.begin(), text.end(), kept);
  if (first == text.end()) return {};
  const auto last = std::find_if(text.rbegin(), text.rend(), kept).base();
  return text.substr(static_cast<std::size_t>(first - text.begin()),
                     static_cast<std::size_t>(last - first));
}

// One line of a text without its codes and its frame.
Text plainLine(std::string_view line) { return Text(withoutFrame(withoutCodes(line))); }

// `plain` with controls as blanks, runs of blanks as one, cut to the field; the frame that a
// cut may leave at the end goes too, and a text that then holds no letter or digit is none.
Text finished(std::string_view plain) {
  Text shaped;
  for (char byte : plain) {
    if (byte != ' ' && !isControl(static_cast<unsigned char>(byte))) {
      shaped += byte;
    } else if (!shaped.empty() && shaped.back() != ' ') {
      shaped += ' ';
    }
  }
  const auto width = static_cast<std::size_t>(kInfoFieldWidth);
  if (shaped.size() > width) {
    const std::size_t blank = shaped.rfind(' ', width);
    shaped.resize(blank != Text::npos && blank >= kShortestCut ? blank : width);
  }
  shaped = Text(withoutFrame(shaped));
  return holdsLetterOrDigit(shaped) ? shaped : Text();
}

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperLetter(x) == UpperLetter(y);
         });
}

// `raw` in code page 437, as the file its lines came from is taken.
Text inCp437(std::string_view raw, const DescriptionLines& lines) {
  return lines.utf8 ? TextAsCp437(raw).bytes : Text(raw);
}

}  // namespace

Text shapeDescription(std::string_view text) { return finished(plainLine(text)); }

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
    // An empty pair of quotes closes at index 1 and names nothing.
    if (close == std::string_view::npos || close == 1) return std::nullopt;
    return LeadingName{line.substr(1, close - 1), line.substr(close + 1)};
  }
  const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
  if (end == 0) return std::nullopt;
  return LeadingName{line.substr(0, end), line.substr(end)};
}

Text fileDescription(std::string_view raw, const DescriptionLines& lines) {
  return shapeDescription(inCp437(raw, lines));
}

Text dizDescription(std::string_view memberBytes) {
  const DescriptionLines member = descriptionLines(memberBytes, LineText::whole);
  Text joined;
  for (std::string_view line : member.lines) {
    const Text plain = plainLine(inCp437(line, member));
    if (!holdsLetterOrDigit(plain)) continue;
    if (!joined.empty()) joined += ' ';
    joined += plain;
    if (joined.size() > kDizTextKept) break;
  }
  return finished(joined);
}
