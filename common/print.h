#pragma once
// Print statements: texts and numbers sent to the screen or to one output channel.
#include <initializer_list>
#include <optional>
#include <string_view>

#include "files.h"
#include "number.h"
#include "text.h"

enum class LineEnd { none, wanted };

// One item of a print statement: a text as it stands, or a number as FormatSingle and a blank.
// An item lives only while its statement runs, so a text is not copied.
class PrintItem {
 public:
  PrintItem(const Text& text) : text_(text) {}
  PrintItem(std::string_view text) : text_(text) {}
  PrintItem(const char* text) : text_(text) {}
  PrintItem(Number number);
  std::string_view bytes() const { return number_ ? std::string_view(*number_) : text_; }

 private:
  std::string_view text_;
  std::optional<Text> number_;
};

// To the screen: each item is placed by the console (an item that does not fit the rest of the
// row starts on the next one); the line end moves to the next row.
void PrintStatement(std::initializer_list<PrintItem> items, LineEnd end = LineEnd::wanted);
// To an output channel: the items' bytes, then CR LF when the line end is wanted.
void PrintStatement(Channel channel, std::initializer_list<PrintItem> items,
                    LineEnd end = LineEnd::wanted);
// A print statement of one text.
void WriteText(std::string_view text, LineEnd end = LineEnd::wanted);
void WriteText(Channel channel, std::string_view text, LineEnd end = LineEnd::wanted);
