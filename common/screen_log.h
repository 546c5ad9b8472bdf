#pragma once
// The log of an unattended run: one plain UTF-8 line for each screen line that is finished,
// trailing blanks dropped. The writer tells it where each character lands and when the screen
// ends a line, scrolls or clears (always before the screen changes), and the log takes the
// finished row's text from the screen itself.
//
// A row is finished when output goes on on another row, when it scrolls out or is cleared, or
// at the end. A line end alone does not finish it, nor does a cursor move: a program that comes
// back to rewrite the row (a field redrawn, typed into, then replaced by the final line) logs
// the row once, as it was left. Blanks shown on a row other than the open one are no output
// (they erase), so they finish nothing; a line end on a row that holds no output is an empty
// line.
#include <string>

#include "common/screen_model.h"

class ScreenLog {
 public:
  // A character about to be shown at `row` of `screen`.
  void character(const ScreenModel& screen, long row, unsigned char byte);
  // A line end about to be made from `row`.
  void lineEnd(const ScreenModel& screen, long row);
  // The window's rows about to move up by one.
  void scrolling(const ScreenModel& screen);
  // Rows `top`..`bottom` about to be blanked.
  void clearing(const ScreenModel& screen, long top, long bottom);
  // The open row, if any, is finished.
  void finish(const ScreenModel& screen);
  // A line of its own. It follows the open row, so it waits until that row is finished (a
  // field being answered is finished only when the program has written its final line).
  void note(const std::string& line);
  // The bytes of the finished lines not yet taken.
  std::string takeOutput();
  std::size_t pendingOutputSize() const { return output_.size(); }

 private:
  void emit(const ScreenModel& screen, long row);

  long openRow_ = 0;  // 0: none
  std::string notes_;  // lines that wait for the open row
  std::string output_;
};
