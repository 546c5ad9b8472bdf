// The program-information field on the test console: keys in, then the row on the screen and
// what the merge reads back (infoResult, editCount, how the editor ended).
#include <gtest/gtest.h>

#include <string>

#include "catalog/info_editor.h"
#include "common/console.h"
#include "common/program_frame.h"
#include "common/print.h"
#include "common/screen_model.h"

namespace {

const Text kRecord = "GAMES\\..............README  .TXT    1234  950914:";
const Text kOldLine = kRecord + "Old text";
const Text kUp = "\x1b[A";
const Text kF1 = "\x1bOP";
const Text kNulAndCtrlZ = Text(1, '\0') + "\x1a";

enum class Variant { newField, existingField };

// Shows the record (or the old line) on `row` in 15 on 1, as the merge does, and runs the
// editor with `keys`; the test console answers Esc once the keys are used up.
EditorResult runEditor(Variant variant, const Text& keys, long row = 5) {
  UseTestConsole(keys);
  EditorResult result{};
  RunProgram("KOLVAR", [&] {
    SetColors(15, 1);
    MoveCursor(row, 1);
    if (variant == Variant::newField) {
      WriteText(kRecord, LineEnd::none);
      result = newInfoEditor();
    } else {
      WriteText(kOldLine, LineEnd::none);
      result = existingInfoEditor(kOldLine);
    }
  });
  return result;
}

Text padded(const Text& text) { return text + Text(80 - text.size(), ' '); }

struct KeyCase {
  const char* name;
  Variant variant;
  Text keys;
  Text result;
  long count;
  bool escaped;
};
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }


class EditorKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(EditorKeys, LeaveResultCountAndEnd) {
  const KeyCase& c = GetParam();
  EditorResult result = runEditor(c.variant, c.keys);
  EXPECT_EQ(result.infoResult, c.result);
  EXPECT_EQ(result.editCount, c.count);
  EXPECT_EQ(result.end == EditorEnd::stopped, c.escaped);
  EXPECT_EQ(Screen().currentForeground(), 15);
  EXPECT_EQ(Screen().currentBackground(), 1);
}

const Text k30(30, 'a');

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorKeys,
    testing::Values(
        KeyCase{"NewTyped", Variant::newField, "Chess game\r", "Chess game", 0, false},
        KeyCase{"NewEmptyEnter", Variant::newField, "\r", "", 0, false},
        KeyCase{"NewThirtyFirstIgnored", Variant::newField, k30 + "b\r", k30, 0, false},
        KeyCase{"NewBackspaceAfterFull", Variant::newField, k30 + "b\b\r", Text(29, 'a'), 0,
                false},
        KeyCase{"NewBackspaceOnEmpty", Variant::newField, "\b\bx\r", "x", 0, false},
        // Only what the journal takes back: control bytes would reach the lists raw.
        KeyCase{"NewControlKeysIgnored", Variant::newField, "\t\x01x\r", "x", 0, false},
        KeyCase{"NewExtendedIgnored", Variant::newField, "a" + kUp + kF1 + "b\r", "ab", 0,
                false},
        // A catalogue line cannot carry these two bytes: when read back, NUL is dropped and
        // Ctrl-Z ends the file.
        KeyCase{"NewNulAndCtrlZIgnored", Variant::newField, "a" + kNulAndCtrlZ + "b\r", "ab", 0,
                false},
        KeyCase{"NewEsc", Variant::newField, "ab\x1b" "cd\r", "", 2, true},
        KeyCase{"NewEndOfInputIsEsc", Variant::newField, "ab", "", 2, true},
        KeyCase{"ExistingUntouchedEnter", Variant::existingField, "\r", "", 0, false},
        KeyCase{"ExistingTyped", Variant::existingField, "New text\r", "New text", 8, false},
        KeyCase{"ExistingAllErased", Variant::existingField, "ab\b\b\r", "", 0, false},
        KeyCase{"ExistingErasedThenRetyped", Variant::existingField, "ab\b\bcd\r", "cd", 2,
                false},
        KeyCase{"ExistingBackspaceOnEmpty", Variant::existingField, "\bz\r", "z", 1, false},
        KeyCase{"ExistingThirtyFirstIgnored", Variant::existingField, k30 + "b\r", k30, 30,
                false},
        KeyCase{"ExistingExtendedAndControlKeysIgnored", Variant::existingField,
                kF1 + "\tq\r", "q", 1, false},
        KeyCase{"ExistingNulAndCtrlZIgnored", Variant::existingField, kNulAndCtrlZ + "q\r", "q",
                1, false},
        KeyCase{"ExistingEscAfterTyping", Variant::existingField, "xy\x1b", "", 2, true}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(NewInfoEditor, DrawsTheFieldAndShowsTypedCharacters) {
  runEditor(Variant::newField, "Chess");
  EXPECT_EQ(Screen().rowText(5), padded(kRecord + "Chess" + Text(25, '_'))) << Screen().dump();
}

TEST(NewInfoEditor, BackspaceOfTheLastCharacterLeavesAnEmptyField) {
  runEditor(Variant::newField, "ab\b\b");
  EXPECT_EQ(Screen().rowText(5), padded(kRecord + Text(30, '_'))) << Screen().dump();
}

TEST(NewInfoEditor, EnterBlanksTheRow) {
  runEditor(Variant::newField, "Chess\r");
  EXPECT_EQ(Screen().rowText(5), Text(80, ' ')) << Screen().dump();
  EXPECT_EQ(Screen().cursorRow(), 5);
  EXPECT_EQ(Screen().cursorColumn(), 80);
}

TEST(NewInfoEditor, OnRow24TheFieldScrollsAndTheExchangeGoesOnOnRow23) {
  runEditor(Variant::newField, "x", 24);
  EXPECT_EQ(Screen().rowText(23), padded(kRecord + "x" + Text(29, '_'))) << Screen().dump();
  EXPECT_EQ(Screen().rowText(24), Text(80, ' '));

  EXPECT_EQ(runEditor(Variant::newField, "x\r", 24).infoResult, "x");
  EXPECT_EQ(Screen().rowText(23), Text(80, ' ')) << Screen().dump();
  EXPECT_EQ(Screen().cursorRow(), 23);
  EXPECT_EQ(Screen().cursorColumn(), 1);
}

TEST(ExistingInfoEditor, TheFirstKeyReplacesTheOldTextByTheField) {
  runEditor(Variant::existingField, "");  // the ended input gives Esc as the first key
  EXPECT_EQ(Screen().rowText(5), padded(kRecord + Text(30, '_'))) << Screen().dump();

  runEditor(Variant::existingField, "N");
  EXPECT_EQ(Screen().rowText(5), padded(kRecord + "N" + Text(29, '_'))) << Screen().dump();
  EXPECT_EQ(Screen().foreground(5, 50), 14);
  EXPECT_EQ(Screen().background(5, 50), 0);
}

// The old line comes back in 15 on 1; the next key (here the Esc of the ended input) draws
// the field in those colours.
TEST(ExistingInfoEditor, BackspaceOfTheLastCharacterShowsTheOldLineAgain) {
  runEditor(Variant::existingField, "a\b");
  EXPECT_EQ(Screen().rowText(5), padded(kRecord + Text(30, '_'))) << Screen().dump();
  for (long column : {1L, 50L}) {
    EXPECT_EQ(Screen().foreground(5, column), 15) << column;
    EXPECT_EQ(Screen().background(5, column), 1) << column;
  }
}

}  // namespace
