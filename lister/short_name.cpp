/*
 * Tells valid 8.3 names from others and builds hashed aliases for those others. An alias depends
 * on nothing but the host name and the form number, so no directory is needed and no state is
 * kept. aliasForm trades one leading character for one more hash digit with each higher form;
 * aliasFormOf reads the form back from the number of digits, so the two must change together.
 */
#include "lister/short_name.h"

#include <cstdint>
#include <cstring>

namespace belkun {

namespace {

const char hashDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::uint32_t hashRadix = 36;

bool isShortNameCharacter(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  // strchr also finds the NUL that ends the list, so without the first test a NUL byte would count
  // as allowed.
  return c != '\0' && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

bool allShortNameCharacters(std::string_view text) {
  for (char c : text) {
    if (!isShortNameCharacter(c)) return false;
  }
  return true;
}

bool isHashDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// The characters of `text` that 8.3 names allow, in capitals, at most `limit` of them.
std::string validCharacters(std::string_view text, std::size_t limit) {
  std::string kept;
  for (char c : text) {
    if (kept.size() == limit) break;
    if (isShortNameCharacter(c)) kept += upperLetter(c);
  }
  return kept;
}

// FNV-1a 32; every form but the first starts with its own number as one byte, so two names
// that meet in one form seldom meet in the next.
std::uint32_t formHash(std::string_view hostName, int form) {
  std::uint32_t hash = 2166136261u;
  auto mix = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 16777619u;
  };
  if (form != firstAliasForm) mix(static_cast<unsigned char>(form));
  for (char c : hostName) mix(static_cast<unsigned char>(c));
  return hash;
}

// `count` base-36 digits of `hash` mod 36^count, the most significant first.
std::string hashText(std::uint32_t hash, std::size_t count) {
  std::string text(count, '0');
  std::uint64_t value = hash;
  // With count 2, a hash of 100 gives 100 % 36 = 28, the digit S, then 2, so the text is 2S.
  for (std::size_t i = count; i-- > 0;) {
    text[i] = hashDigits[value % hashRadix];
    value /= hashRadix;
  }
  return text;
}

}  // namespace

bool isShortName(std::string_view hostName) {
  std::size_t dot = hostName.find('.');
  std::string_view base = hostName.substr(0, dot);
  if (base.empty() || base.size() > 8 || !allShortNameCharacters(base)) return false;
  if (dot == std::string_view::npos) return true;
  // A second dot lands in the extension and is refused there; NAME. is refused for its empty
  // extension.
  std::string_view extension = hostName.substr(dot + 1);
  return !extension.empty() && extension.size() <= 3 && allShortNameCharacters(extension);
}

std::string aliasForm(std::string_view hostName, int form) {
  std::size_t lastDot = hostName.rfind('.');
  // 5 - form characters, the tilde and 2 + form digits never exceed 8: form 1 gives at most 4 + 1
  // + 3.
  std::string alias = validCharacters(hostName.substr(0, lastDot), 5 - form);
  alias += '~';
  alias += hashText(formHash(hostName, form), 2 + form);
  if (lastDot != std::string_view::npos) {
    std::string extension = validCharacters(hostName.substr(lastDot + 1), 3);
    if (!extension.empty()) alias += "." + extension;
  }
  return alias;
}

std::optional<int> aliasFormOf(std::string_view listedName) {
  std::string_view base = listedName.substr(0, listedName.find('.'));
  std::size_t tilde = base.rfind('~');
  if (tilde == std::string_view::npos || base.size() > 8) return std::nullopt;
  std::string_view hash = base.substr(tilde + 1);
  // The size is cast before the subtraction, so an empty hash gives -2 and is refused instead of
  // wrapping round.
  int form = static_cast<int>(hash.size()) - 2;
  if (form < firstAliasForm || form > lastAliasForm) return std::nullopt;
  for (char c : hash) {
    if (!isHashDigit(c)) return std::nullopt;
  }
  return form;
}

}  // namespace belkun
