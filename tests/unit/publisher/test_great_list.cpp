// The byte sums of both lists: the size columns 33-40 added in single precision.
#include <gtest/gtest.h>

#include "common/program_frame.h"
#include "publisher/vostrane.h"

namespace {

// The argument must be eight characters long to fill columns 33-40 exactly; the cases pad it with
// blanks.
Text lineOfSize(const Text& sizeColumns) {
  return "GAMES\\..............TETRIS  .EXE" + sizeColumns + "  951231:";
}

// From 16777216 on, single precision holds only even numbers. Adding 1 gives a tie that rounds
// back down, and adding 3 gives 16777219, which rounds up to 16777220.
TEST(ByteSums, SizeColumnsAddInSinglePrecision) {
  struct {
    Number before;
    Text line;
    Number after;
  } cases[] = {
      {0, lineOfSize("   12345"), 12345},
      {10, "EMPTY\\..............No match.ingfile:", 10},  // no size column
      {10, "", 10},
      {10, lineOfSize("    3K  "), 13},
      {16777216, lineOfSize("       1"), 16777216},  // the exact sum is lost
      {16777216, lineOfSize("       3"), 16777220},
  };
  for (const auto& c : cases) EXPECT_EQ(addLineSize(c.before, c.line), c.after) << c.line;
}

TEST(ByteSums, BeyondSinglePrecisionRangeIsAnOverflow) {
  // 1E39 still fits a double but not single precision; 1E999999 fits neither.
  for (const Text& line : {lineOfSize("    1E39"), lineOfSize("1E999999")}) {
    try {
      addLineSize(0, line);
      ADD_FAILURE() << line;
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code, ErrorCode::overflow) << line;
    }
  }
  try {
    // Each number fits by itself, but the sum of 6E38 does not, so the addition has to be checked
    // as well as the size that was read.
    addLineSize(3e38f, lineOfSize("    3E38"));
    ADD_FAILURE() << "sum";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code, ErrorCode::overflow);
  }
}

}  // namespace
