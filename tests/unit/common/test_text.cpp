/*
 * Checks the text functions at their edges: cuts at and beyond the ends of a text, joins up to
 * 32767 characters, and bytes outside ASCII. Results are compared by value, while failing calls go
 * through raisedBy, which turns a thrown RuntimeError into its code.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include "common/error_code.h"

namespace {

// Takes a plain function pointer, so only lambdas without captures fit. Exceptions of other types
// are not caught here.
ErrorCode raisedBy(void (*operation)()) {
  try {
    operation();
  } catch (const RuntimeError& error) {
    return error.code;
  }
  // Marks the test as failed even where the code returned below happens to be the expected one.
  ADD_FAILURE() << "nothing was raised";
  return ErrorCode::overflow;
}

TEST(TextParts, CutAtTheEndsOfTheText) {
  EXPECT_EQ(LeftPart("ZORB#.DAT", 4), "ZORB");
  EXPECT_EQ(LeftPart("ABC", 0), "");
  EXPECT_EQ(LeftPart("ABC", 10), "ABC");
  EXPECT_EQ(RightPart("ZORB#.DAT", 3), "DAT");
  EXPECT_EQ(RightPart("ABC", 0), "");
  EXPECT_EQ(RightPart("ABC", 10), "ABC");
  EXPECT_EQ(MiddlePart("ABCDEF", 2, 3), "BCD");
  // Positions count from 1: 5 is 'E', so a length of 10 is cut to the two characters left.
  EXPECT_EQ(MiddlePart("ABCDEF", 5, 10), "EF");
  EXPECT_EQ(MiddlePart("ABCDEF", 7, 1), "");
  EXPECT_EQ(MiddlePart("ABCDEF", 100, 1), "");
  EXPECT_EQ(MiddlePart("ABCDEF", 3), "CDEF");
  EXPECT_EQ(MiddlePart("ABCDEF", 1, 0), "");
}

TEST(TextParts, BadArgumentsRaiseIllegalFunctionCall) {
  EXPECT_EQ(raisedBy([] { LeftPart("A", -1); }), ErrorCode::illegalFunctionCall);
  EXPECT_EQ(raisedBy([] { RightPart("A", -1); }), ErrorCode::illegalFunctionCall);
  EXPECT_EQ(raisedBy([] { MiddlePart("A", 0, 1); }), ErrorCode::illegalFunctionCall);
  EXPECT_EQ(raisedBy([] { MiddlePart("A", 1, -1); }), ErrorCode::illegalFunctionCall);
  EXPECT_EQ(raisedBy([] { MiddlePart("A", 0); }), ErrorCode::illegalFunctionCall);
  EXPECT_EQ(raisedBy([] { Character(256); }), ErrorCode::illegalFunctionCall);
  EXPECT_EQ(raisedBy([] { Character(-1); }), ErrorCode::illegalFunctionCall);
  EXPECT_EQ(raisedBy([] { RepeatChar(-1, 65); }), ErrorCode::illegalFunctionCall);
}

TEST(TextJoin, StopsAtTheTextLimit) {
  // 16383 + 16384 = 32767, the longest result accepted; one character more raises.
  Text half(16383, 'a');
  EXPECT_EQ(Join(half, half + "b").size(), 32767u);
  EXPECT_EQ(Join("", ""), "");
  EXPECT_EQ(raisedBy([] { Join(Text(32767, 'a'), "b"); }), ErrorCode::illegalFunctionCall);
}

TEST(TextCharacters, EveryByteAndOnlyAsciiLettersChangeCase) {
  EXPECT_EQ(Character(0), Text(1, '\0'));
  EXPECT_EQ(Character(205), "\xCD");
  EXPECT_EQ(RepeatChar(3, 196), "\xC4\xC4\xC4");
  // The code wraps at 256 here: 351 gives 95, which is '_'. Character(256), by contrast, raises.
  EXPECT_EQ(RepeatChar(2, 256 + 95), "__");
  EXPECT_EQ(RepeatChar(0, 65), "");
  // The characters '@', '[', '`' and '{' stand directly beside the ASCII letter ranges, so a range
  // that is off by one would change them.
  EXPECT_EQ(UpperCase("kolvar /n z\x81rich \x84{}@[`"), "KOLVAR /N Z\x81RICH \x84{}@[`");
}

}  // namespace
