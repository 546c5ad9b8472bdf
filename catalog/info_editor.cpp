// The program-information field, in its two variants: new (mode /N) and existing (mode /E).
#include "catalog/info_editor.h"

#include "common/console.h"
#include "common/print.h"

namespace {

// The screen row of the field.
long fieldRow = 0;
// The characters typed so far, 0 to 30.
Text editBuffer;
// The characters in the field, 0 to 30.
long editCount = 0;
// The accepted text: set by Enter only.
Text infoResult;

constexpr char kBackspace = 8;
constexpr char kEnter = 13;
constexpr char kEscape = 27;
constexpr long kScrollRow = 24;
constexpr long kRowAfterScroll = 23;

bool isKey(const Text& key, char code) { return key.size() == 1 && key[0] == code; }

// An extended key is two characters (NUL and scan code); the field takes none of them, and of
// the others only what a catalogue line can carry and the journal takes back
// (catalog/catalog_record.h). An LF, which would end the line, never comes: the keys make it
// Enter.
bool isTypedCharacter(const Text& key) { return key.size() == 1 && isTextCharacter(key[0]); }

// Esc, or the end of redirected input, which the console answers with Esc.
void endQuestions() {
  if (KeyInputEnded()) LogNote(" Input ended: no more questions are asked in this run");
}

void typeCharacter(const Text& key) {
  MoveCursor(fieldRow, kInfoFieldColumn + editCount);
  editCount += 1;
  WriteText(key, LineEnd::none);
  editBuffer = Join(editBuffer, key);
}

// Backspace on a field that holds characters: the last one goes; the rest and one "_" show.
void eraseLastCharacter() {
  editCount -= 1;
  editBuffer = LeftPart(editBuffer, editCount);
  MoveCursor(fieldRow, kInfoFieldColumn);
  WriteText(Join(editBuffer, "_"), LineEnd::none);
}

// Enter: the row is blanked; the cursor stays behind the blanks unless nothing was typed.
void acceptField() {
  infoResult = editBuffer;
  MoveCursor(fieldRow, 1);
  WriteText(RepeatChar(79, ' '), LineEnd::none);
  if (infoResult.empty()) MoveCursor(fieldRow, 1);
}

EditorResult finishEditor(EditorEnd end) {
  if (fieldRow == kRowAfterScroll) {
    WriteText("");
    MoveCursor(fieldRow, 1);
  }
  SetColors(15, 1);
  return {infoResult, editCount, end};
}

void startEditor() {
  editCount = 0;
  editBuffer.clear();
  infoResult.clear();
  fieldRow = CursorRow();
}

}  // namespace

EditorResult newInfoEditor() {
  startEditor();
  MoveCursor(fieldRow, kInfoFieldColumn);
  WriteText(RepeatChar(kInfoFieldWidth, '_'));
  for (;;) {
    Text key = WaitForKey();
    if (fieldRow == kScrollRow) fieldRow = kRowAfterScroll;
    if (isKey(key, kBackspace)) {
      if (editCount > 0) {
        eraseLastCharacter();
      } else {
        editBuffer.clear();
      }
    } else if (isKey(key, kEnter)) {
      editCount = 0;
      acceptField();
      return finishEditor(EditorEnd::accepted);
    } else if (isKey(key, kEscape)) {
      // The record is shown again on the field's own row, so no empty field stays behind.
      MoveCursor(fieldRow, 1);
      endQuestions();
      return finishEditor(EditorEnd::stopped);
    } else if (isTypedCharacter(key) && editCount < kInfoFieldWidth) {
      typeCharacter(key);
    }
  }
}

EditorResult existingInfoEditor(std::string_view oldLine) {
  SetColors(14, 0);
  startEditor();
  for (;;) {
    Text key = WaitForKey();
    MoveCursor(fieldRow, kInfoFieldColumn + editCount);
    WriteText(RepeatChar(kInfoFieldWidth - editCount, '_'), LineEnd::none);
    if (isKey(key, kBackspace)) {
      if (editCount <= 1) {
        // Nothing left in the field: the old information comes back.
        editBuffer.clear();
        SetColors(15, 1);
        MoveCursor(fieldRow, 1);
        WriteText(RepeatChar(79, ' '), LineEnd::none);
        MoveCursor(fieldRow, 1);
        WriteText(oldLine, LineEnd::none);
        editCount = 0;
      } else {
        fieldRow = CursorRow();
        eraseLastCharacter();
      }
    } else if (isKey(key, kEnter)) {
      fieldRow = CursorRow();
      acceptField();
      return finishEditor(EditorEnd::accepted);
    } else if (isKey(key, kEscape)) {
      endQuestions();
      return finishEditor(EditorEnd::stopped);
    } else if (isTypedCharacter(key) && editCount < kInfoFieldWidth) {
      typeCharacter(key);
    }
  }
}
