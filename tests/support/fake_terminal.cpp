// A small model of a terminal for the renderer's tests and fuzz target.
#include "tests/support/fake_terminal.h"

#include <algorithm>

#include "names/cp437.h"

namespace {

// PC colour of each ANSI colour number.
constexpr int kPcColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// An empty parameter counts as 0 and the added ";" closes the last one, so the result is never
// empty and `values[0]` can be read without a check: "" gives {0}, "1;31" gives {1, 31}, ";5"
// gives {0, 5}. Characters other than digits and ";" are skipped.
std::vector<int> numbers(const std::string& params) {
  std::vector<int> values;
  int value = 0;
  bool any = false;
  for (const char c : params + ";") {
    if (c == ';') {
      values.push_back(any ? value : 0);
      value = 0;
      any = false;
    } else if (c >= '0' && c <= '9') {
      // The cap keeps a long run of digits from overflowing int: the largest sum formed is 100000
      // * 10 + 9.
      value = std::min(value * 10 + (c - '0'), 100000);
      any = true;
    }
  }
  return values;
}

}  // namespace

FakeTerminal::FakeTerminal(long rows, long columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)),
      bottom_(rows) {}

// A control sequence must be whole within one call, as no part of it is kept for the next. Once a
// fault is set, later calls do nothing.
void FakeTerminal::play(const std::string& bytes) {
  for (std::size_t at = 0; at < bytes.size() && fault_.empty();) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte == 0x1b) {
      if (at + 1 >= bytes.size() || bytes[at + 1] != '[') {
        fault_ = "an escape that is no control sequence at " + std::to_string(at);
        return;
      }
      std::size_t end = at + 2;
      while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
      if (end == bytes.size()) {
        fault_ = "a control sequence without its end";
        return;
      }
      // With "ESC[2;5H" at 0, `end` is 5, so the three bytes from 2 on give the parameters "2;5"
      // and 'H' is the final byte.
      control(bytes.substr(at + 2, end - at - 2), bytes[end]);
      at = end + 1;
    } else if (byte == '\n') {
      lineFeed();
      ++at;
    } else if (byte == '\r') {
      column_ = 1;
      ++at;
    } else {
      // The lead byte tells the length; three bytes of UTF-8 are enough for the glyphs of code
      // page 437.
      const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : 3;
      put(bytes.substr(at, length));
      at += length;
    }
  }
}

void FakeTerminal::control(const std::string& params, char final) {
  const std::vector<int> values = numbers(params);
  if (final == 'H') {
    row_ = values[0] == 0 ? 1 : values[0];
    column_ = values.size() > 1 && values[1] != 0 ? values[1] : 1;
    if (row_ > rows_ || column_ > columns_) fault_ = "a place off the terminal: " + params;
  } else if (final == 'C') {
    column_ += values[0] == 0 ? 1 : values[0];
    if (column_ > columns_) fault_ = "forward beyond the last column: " + params;
  } else if (final == 'K' && values[0] == 0) {
    // The cursor stays where it is. After a character in the last column it stands one beyond, and
    // nothing is cleared.
    for (long column = column_; column <= columns_; ++column) at(row_, column) = blank();
  } else if (final == 'm') {
    // Values apply from left to right and unknown ones are passed over: "0;5;31" resets, then
    // selects blinking and PC colour 4, while 91 selects 8 + 4 = 12.
    for (const int value : values) {
      if (value == 0) foreground_ = 7, background_ = 0, blink_ = false;
      if (value == 5) blink_ = true;
      if (value == 25) blink_ = false;
      if (value >= 30 && value <= 37) foreground_ = kPcColor[value - 30];
      if (value >= 90 && value <= 97) foreground_ = 8 + kPcColor[value - 90];
      if (value >= 40 && value <= 47) background_ = kPcColor[value - 40];
    }
  } else if (final == 'J' && values[0] == 2) {
    for (Cell& cell : cells_) cell = blank();
  } else if (final == 'r') {
    top_ = values[0] == 0 ? 1 : values[0];
    // Without parameters the region is the whole terminal again.
    bottom_ = values.size() > 1 ? values[1] : rows_;
    if (top_ >= bottom_ || bottom_ > rows_) fault_ = "a scroll region off the terminal: " + params;
    row_ = 1;
    column_ = 1;
  } else {
    fault_ = "unexpected control " + params + final;
  }
}

void FakeTerminal::lineFeed() {
  column_ = 1;  // the terminal's output processing turns LF into CR LF
  // Just the region's last row scrolls. With the region 1-24 of 25 rows, a line feed in row 25
  // leaves the cursor there and moves nothing.
  if (row_ != bottom_) {
    row_ = std::min(row_ + 1, rows_);
    return;
  }
  // Going down from the top, each row is read before it is overwritten; the old top row is lost.
  for (long row = top_; row < bottom_; ++row) {
    for (long column = 1; column <= columns_; ++column) at(row, column) = at(row + 1, column);
  }
  for (long column = 1; column <= columns_; ++column) at(bottom_, column) = blank();
}

void FakeTerminal::put(const std::string& glyph) {
  // Filling the last column is allowed and leaves `column_` one beyond it. The fault comes with
  // the next character, unless the cursor is moved first.
  if (column_ > columns_) {
    fault_ = "a character would wrap at row " + std::to_string(row_);
    return;
  }
  at(row_, column_) = Cell{glyph, foreground_ + (blink_ ? 16 : 0), background_};
  ++column_;
}

// This does not look at `fault()`: the caller must ask for it, since a fault leaves the picture as
// far as it was drawn.
std::string Mismatch(const FakeTerminal& terminal, const ScreenModel& screen, long rows,
                     long columns, long top, long left) {
  for (long row = 1; row <= std::min(rows, kScreenRows - top); ++row) {
    for (long column = 1; column <= std::min(columns, kScreenColumns - left); ++column) {
      const FakeTerminal::Cell& shown = terminal.cell(row, column);
      const unsigned char character = screen.character(row + top, column + left);
      // These characters show no strokes, so a different foreground under them cannot be seen and
      // is no mismatch.
      const bool blank = character == ' ' || character == 0 || character == 255;
      const char* wrong = shown.glyph != dos_names::cp437Glyph(character) ? "glyph"
                          : shown.background != screen.background(row + top, column + left)
                              ? "background"
                          : !blank && shown.foreground != screen.foreground(row + top, column + left)
                              ? "foreground"
                              : nullptr;
      if (wrong != nullptr) {
        return std::string(wrong) + " at terminal " + std::to_string(row) + "," +
               std::to_string(column) + "\n" + screen.dump();
      }
    }
  }
  return "";
}
