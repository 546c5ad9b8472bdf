#include "names/short_name.h"

#include <array>
#include <cstdint>

namespace dos_names {

namespace {

const char hashDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::uint32_t hashRadix = 36;

// Every byte a directory holds is looked up here, so a table rather than a search.
constexpr std::array<bool, 256> shortNameCharacters = [] {
  std::array<bool, 256> table{};
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = table[c - 'A' + 'a'] = true;
  for (int c = '0'; c <= '9'; ++c) table[c] = true;
  for (char c : std::string_view("!#$%&'()-@^_`{}~")) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

bool isShortNameCharacter(char c) { return shortNameCharacters[static_cast<unsigned char>(c)]; }

bool allShortNameCharacters(std::string_view text) {
  for (char c : text) {
    if (!isShortNameCharacter(c)) return false;
  }
  return true;
}

bool isHashDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// Writes the characters of `text` that 8.3 names allow, in capitals, at most `limit`, from
// `out` on; returns the count written.
std::size_t writeValidCharacters(char* out, std::string_view text, std::size_t limit) {
  std::size_t written = 0;
  for (char c : text) {
    if (written == limit) break;
    if (isShortNameCharacter(c)) out[written++] = upperLetter(c);
  }
  return written;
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

// 36^2 to 36^7, the count of hash values of each form.
constexpr std::array<std::uint64_t, lastAliasForm + 1> hashModulus = [] {
  std::array<std::uint64_t, lastAliasForm + 1> moduli{};
  std::uint64_t modulus = hashRadix * hashRadix;
  for (std::uint64_t& m : moduli) {
    m = modulus;
    modulus *= hashRadix;
  }
  return moduli;
}();

// Writes `count` base-36 digits of `value` from `out` on, the most significant first.
void writeHashText(char* out, std::uint64_t value, std::size_t count) {
  for (std::size_t i = count; i-- > 0;) {
    out[i] = hashDigits[value % hashRadix];
    value /= hashRadix;
  }
}

}  // namespace

bool isShortName(std::string_view hostName) {
  std::size_t dot = hostName.find('.');
  std::string_view base = hostName.substr(0, dot);
  if (base.empty() || base.size() > 8 || !allShortNameCharacters(base)) return false;
  if (dot == std::string_view::npos) return true;
  std::string_view extension = hostName.substr(dot + 1);
  return !extension.empty() && extension.size() <= 3 && allShortNameCharacters(extension);
}

std::uint64_t aliasHashValue(std::string_view hostName, int form) {
  std::uint32_t hash = formHash(hostName, form);
  // Every modulus but the last fits 32 bits, where the division is quicker.
  if (hashModulus[form] > UINT32_MAX) return hash;
  return hash % static_cast<std::uint32_t>(hashModulus[form]);
}

std::string aliasForm(std::string_view hostName, int form) {
  char alias[12];  // at most 8 + 1 + 3
  std::size_t lastDot = hostName.rfind('.');
  std::size_t length = writeValidCharacters(alias, hostName.substr(0, lastDot), 5 - form);
  alias[length++] = '~';
  writeHashText(alias + length, aliasHashValue(hostName, form), 2 + form);
  length += 2 + form;
  if (lastDot != std::string_view::npos) {
    std::size_t extension = writeValidCharacters(alias + length + 1, hostName.substr(lastDot + 1), 3);
    if (extension > 0) {
      alias[length] = '.';
      length += 1 + extension;
    }
  }
  return std::string(alias, length);
}

std::optional<int> aliasFormOf(std::string_view listedName) {
  std::string_view base = listedName.substr(0, listedName.find('.'));
  std::size_t tilde = base.rfind('~');
  if (tilde == std::string_view::npos || base.size() > 8) return std::nullopt;
  std::string_view hash = base.substr(tilde + 1);
  int form = static_cast<int>(hash.size()) - 2;
  if (form < firstAliasForm || form > lastAliasForm) return std::nullopt;
  for (char c : hash) {
    if (!isHashDigit(c)) return std::nullopt;
  }
  return form;
}

}  // namespace dos_names
