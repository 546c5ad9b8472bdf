#include "common/number.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/error_code.h"

namespace {

// Half a unit in the last place of the largest float: from there on a value rounds to infinity.
constexpr double kSingleOverflow = static_cast<double>(FLT_MAX) + 0x1p103;
// Exponents beyond this are out of double range whatever the digits; saturating keeps the
// exponent arithmetic in range.
constexpr long kExponentCap = 100000;

// The 16 significant digits of `magnitude` (> 0) and the power of ten of the first one.
struct Digits16 {
  char digits[16];
  int firstPower;
};

// Uses "%.15e" and picks the digits and the exponent out of it, so that whatever character the
// locale makes the decimal point, no byte of the result depends on it.
Digits16 sixteenDigits(double magnitude) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15e", magnitude);
  Digits16 result{};
  int count = 0;
  const char* p = buffer;
  for (; *p != 'e' && *p != '\0'; ++p) {
    if (*p >= '0' && *p <= '9' && count < 16) result.digits[count++] = *p;
  }
  int power = 0;
  if (*p == 'e') std::from_chars(p + 1 + (p[1] == '+'), buffer + sizeof buffer, power);
  result.firstPower = power;
  return result;
}

void appendExponent(Text& out, int exponent) {
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  int magnitude = exponent < 0 ? -exponent : exponent;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", magnitude);
  out += buffer;
}

bool isSkipped(char byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r'; }
bool isDigit(char byte) { return byte >= '0' && byte <= '9'; }

}  // namespace

Number ToSingle(double value) {
  if (!(std::fabs(value) < kSingleOverflow)) Raise(ErrorCode::overflow, "ToSingle");
  if (std::fabs(value) > FLT_MAX) return value < 0 ? -FLT_MAX : FLT_MAX;
  return static_cast<Number>(value);
}

long RoundWhole(Number value) {
  if (!(std::fabs(value) < 0x1p62f)) Raise(ErrorCode::overflow, "RoundWhole");
  return static_cast<long>(std::nearbyint(value));
}

Text FormatSingle(Number value) {
  if (!std::isfinite(value)) Raise(ErrorCode::overflow, "FormatSingle");
  if (value == 0) return " 0";
  Text out(1, value < 0 ? '-' : ' ');

  Digits16 exact = sixteenDigits(std::fabs(static_cast<double>(value)));
  char digits[7];
  std::copy(exact.digits, exact.digits + 7, digits);
  int firstPower = exact.firstPower;
  if (exact.digits[7] >= '5') {
    int i = 6;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits[0] = '1';
      ++firstPower;
    }
  }
  int n = 7;
  while (n > 1 && digits[n - 1] == '0') --n;
  int lastPower = firstPower - (n - 1);
  int beforePoint = n + lastPower;

  if (lastPower >= -7 && lastPower <= 7 && beforePoint <= 7) {
    if (beforePoint >= n) {
      out.append(digits, static_cast<size_t>(n));
      out.append(static_cast<size_t>(lastPower), '0');
    } else if (beforePoint > 0) {
      out.append(digits, static_cast<size_t>(beforePoint));
      out += '.';
      out.append(digits + beforePoint, static_cast<size_t>(n - beforePoint));
    } else {
      out += '.';
      out.append(static_cast<size_t>(-beforePoint), '0');
      out.append(digits, static_cast<size_t>(n));
    }
    return out;
  }
  out += digits[0];
  if (n > 1) {
    out += '.';
    out.append(digits + 1, static_cast<size_t>(n - 1));
  }
  appendExponent(out, beforePoint - 1);
  return out;
}

double ParseNumber(const Text& text) {
  size_t at = 0;
  // The next byte that counts, or NUL at the end; blanks, tabs, CR and LF are passed over.
  auto peek = [&]() -> char {
    while (at < text.size() && isSkipped(text[at])) ++at;
    return at < text.size() ? text[at] : '\0';
  };

  bool negative = false;
  if (peek() == '+' || peek() == '-') negative = text[at++] == '-';

  // Significant digits (leading zeros dropped) and the power of ten of the first one.
  std::string mantissa;
  long firstPower = 0;
  bool anyDigit = false;
  bool seenPoint = false;
  for (char byte = peek(); isDigit(byte) || (byte == '.' && !seenPoint); byte = peek()) {
    ++at;
    if (byte == '.') {
      seenPoint = true;
      continue;
    }
    anyDigit = true;
    if (mantissa.empty() && byte == '0') {
      if (seenPoint) --firstPower;
      continue;
    }
    if (mantissa.empty() && seenPoint) --firstPower;
    if (!seenPoint && !mantissa.empty()) ++firstPower;
    mantissa += byte;
  }

  long exponent = 0;
  char mark = peek();
  if (anyDigit && (mark == 'E' || mark == 'e' || mark == 'D' || mark == 'd')) {
    ++at;
    bool exponentNegative = false;
    if (peek() == '+' || peek() == '-') exponentNegative = text[at++] == '-';
    for (char byte = peek(); isDigit(byte); byte = peek()) {
      ++at;
      if (exponent < kExponentCap) exponent = exponent * 10 + (byte - '0');
    }
    if (exponentNegative) exponent = -exponent;
  }
  if (mantissa.empty()) return 0.0;

  // The power of ten of the first significant digit decides overflow or underflow.
  long power = firstPower + exponent;
  if (power > DBL_MAX_10_EXP) Raise(ErrorCode::overflow, "ParseNumber");
  if (power < DBL_MIN_10_EXP - 20) return negative ? -0.0 : 0.0;

  std::string clean = mantissa;
  clean += 'e';
  clean += std::to_string(power - static_cast<long>(mantissa.size()) + 1);
  double value = 0;
  auto converted = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (converted.ec == std::errc::result_out_of_range) {
    if (power > 0) Raise(ErrorCode::overflow, "ParseNumber");
    value = 0;
  }
  return negative ? -value : value;
}
