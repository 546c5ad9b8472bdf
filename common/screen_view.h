#pragma once
// Which part of the 80x25 picture a terminal smaller than it shows. The view follows the
// output: it keeps in sight the cursor and the last glyph written with the cell after it (for
// a question, the field that has just been drawn at the end of its row, while the cursor waits
// on the row below).
// On each axis the view moves only when one of them would leave it, and then by the fewest
// rows or columns that bring both back; when both cannot be in sight at once, the last glyph
// is. So the view stands still while keys are typed into a field, and a list that grows down
// the screen moves it a row at a time. A terminal of 25 rows (80 columns) or more keeps the
// picture at its top (left).
#include "common/screen_model.h"

// The picture's rows top+1.. and columns left+1.. are the terminal's first ones.
struct ScreenView {
  long top = 0;
  long left = 0;
  bool operator==(const ScreenView&) const = default;
};

// The view of a terminal of `rows` x `columns` that showed `previous`.
ScreenView FollowOutput(ScreenView previous, const ScreenModel& screen, long rows, long columns);
