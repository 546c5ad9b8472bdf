#pragma once
// Print statements: texts and numbers sent to the screen or to one output channel.
#include <initializer_list>

#include "files.h"
#include "number.h"
#include "text.h"

enum class LineEnd { none, wanted };

// One item of a print statement: a text as it stands, or a number as FormatSingle and a blank.
class PrintItem {
 public:
  PrintItem(const Text& text) : bytes_(text) {}
  PrintItem(const char* text) : bytes_(text) {}
  PrintItem(Number number);
  const Text& bytes() const { return bytes_; }

 private:
  Text bytes_;
};

// To the screen: each item is placed by the console (an item that does not fit the rest of the
// row starts on the next one); the line end moves to the next row.
void PrintStatement(std::initializer_list<PrintItem> items, LineEnd end = LineEnd::wanted);
// To an output channel: the items' bytes, then CR LF when the line end is wanted.
void PrintStatement(Channel channel, std::initializer_list<PrintItem> items,
                    LineEnd end = LineEnd::wanted);
// A print statement of one text.
void WriteText(const Text& text, LineEnd end = LineEnd::wanted);
void WriteText(Channel channel, const Text& text, LineEnd end = LineEnd::wanted);
