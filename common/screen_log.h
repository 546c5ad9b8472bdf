#pragma once
// The log of an unattended run: what the screen shows, as plain UTF-8 lines. The writer tells
// it each character shown and each line end the screen makes; cursor jumps and clearing break
// the line when it holds anything. Trailing blanks of a line are dropped.
#include <string>

class ScreenLog {
 public:
  // A character shown on the screen, as its code page 437 byte.
  void show(unsigned char byte);
  // A line end made by the screen: always ends the log line.
  void lineEnd();
  // A cursor jump or clearing: ends the log line when it holds a character.
  void breakLine();
  // The bytes of the ended lines not yet taken; the current line stays.
  std::string takeOutput();
  std::size_t pendingOutputSize() const { return output_.size(); }

 private:
  std::string line_;
  std::string output_;
};
