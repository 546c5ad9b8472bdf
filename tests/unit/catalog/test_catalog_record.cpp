// Records by fixed columns, their key, and the catalog heading on the screen.
#include "catalog/catalog_record.h"

#include <gtest/gtest.h>

#include "common/console.h"
#include "common/program_frame.h"
#include "common/screen_model.h"

namespace {

// Dots fill the directory out to twenty characters: an empty one gives twenty dots, and nineteen
// letters with their backslash leave room for none.
TEST(CatalogRecord, DirectoryColumnsArePaddedToTwenty) {
  const Text nameAndSize = "README  .TXT    1234  ";
  EXPECT_EQ(makeRecord("GAMES\\", nameAndSize, "950914"),
            "GAMES\\..............README  .TXT    1234  950914:");
  EXPECT_EQ(makeRecord("", nameAndSize, "950914"),
            "....................README  .TXT    1234  950914:");
  EXPECT_EQ(makeRecord("ABCDEFGHIJKLMNOPQRS\\", nameAndSize, "950914"),
            "ABCDEFGHIJKLMNOPQRS\\README  .TXT    1234  950914:");
}

// The lines of ZORB#.OLD and ZORB#.JNL that count: records with a text, by their columns.
TEST(CatalogRecord, ARecordWithTextHasItsColumns) {
  // Twenty columns of directory, twelve of name, eight of size, two spaces, six of date and the
  // colon make 49 characters, so a text of 30 brings the line to 79.
  const Text key = "GAMES\\..............README  .TXT    1234  950914:";
  const struct {
    Text line;
    bool isRecord;
  } cases[] = {
      {key + "A text", true},
      {key + Text(30, 't'), true},
      {Text(20, '.') + "R       .          0  801231:x", true},
      {key, false},                     // no text
      {key + Text(31, 't'), true},      // a text edited in by hand
      {"\x01\xfe" + key + "text", false},  // bytes in front shift every column
      {"GAMES\\..............README  -TXT    1234  950914:text", false},
      {"GAMES\\..............README  .TXT    12 4  950914:text", false},
      {"GAMES\\..............README  .TXT        950914:text", false},
      {"GAMES\\..............README  .TXT    1234  95O914:text", false},
      {"GAMES\\..............README  .TXT    1234x 950914:text", false},
      {"GAMES\\..............README  .TXT    1234  950914;text", false},
      {"", false},
  };
  // The broken lines with a text each spoil one place: the start, the dot of the name, the size (a
  // gap, nothing at all, a letter after it), a letter O in the date, or the closing colon.
  for (const auto& c : cases) EXPECT_EQ(isRecordWithText(c.line), c.isRecord) << c.line;
}

// Twenty letters and the backslash are one character more than the directory columns hold.
// Catching the error by hand lets the test look at its code as well as its type.
TEST(CatalogRecord, EntryOfTwentyOneCharactersRaisesIllegalFunctionCall) {
  try {
    makeRecord("ABCDEFGHIJKLMNOPQRST\\", "README  .TXT    1234  ", "950914");
    FAIL() << "no error raised";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code, ErrorCode::illegalFunctionCall);
  }
}

// Having and lacking a text are not opposites: the empty line and the line without its columns are
// neither, and recordKey gives both back whole. The sizes at the end are 49 + 13 and 49 + 30.
TEST(CatalogRecord, KeyAndProgramInformation) {
  const Text record = "GAMES\\..............README  .TXT    1234  950914:";
  const Text withInfo = record + "Read me first";
  const Text full = record + Text(30, 'x');
  struct {
    Text line;
    Text key;
    bool has;
    bool lacks;
  } cases[] = {
      {record, record, false, true},
      {withInfo, record, true, false},
      {full, record, true, false},
      {"", "", false, false},
      {"GAMES\\.....NO SIZE:", "GAMES\\.....NO SIZE:", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(recordKey(c.line), c.key);
    EXPECT_EQ(hasProgramInfo(c.line), c.has);
    EXPECT_EQ(lacksProgramInfo(c.line), c.lacks);
  }
  EXPECT_EQ(withInfo.size(), 62u);
  EXPECT_EQ(full.size(), 79u);
}

// A screen row as rowText returns it, 80 characters wide; `text` must not be longer than that.
Text padded(const Text& text) { return text + Text(80 - text.size(), ' '); }

// The two forms differ in row 3 alone; the blank row, the title, the rule and the final cursor
// place are the same.
TEST(CatalogRecord, HeadingInBothForms) {
  const Text scanHeader =
      "-Directory----------Filename--------Byte-YYMMDD-------------------------------";
  const Text mergeHeader =
      "-Directory----------Filename--------Byte-YYMMDD--Programinformation------------";
  // These guard the expected texts themselves: a dash lost in typing stops the test here.
  ASSERT_EQ(scanHeader.size(), 78u);
  ASSERT_EQ(mergeHeader.size(), 79u);
  for (const auto& [form, header] : {std::pair{HeadingForm::scan, scanHeader},
                                     std::pair{HeadingForm::merge, mergeHeader}}) {
    // This also empties the screen, so the second form is not checked against what the first one
    // left.
    UseTestConsole("");
    // A plain copy, because a lambda cannot capture a structured binding before C++20.
    HeadingForm shown = form;
    RunProgram("KOLVAR", [shown] { showCatalogHeading(shown); });
    const ScreenModel& screen = Screen();
    SCOPED_TRACE(screen.dump());
    EXPECT_EQ(screen.rowText(1), Text(80, ' '));
    EXPECT_EQ(screen.rowText(2).substr(0, 44), "    Make ZORB#.DAT for prg ZORB Version 06* ");
    EXPECT_EQ(screen.rowText(3), padded(header));
    // The rule is 79 characters long and leaves the last column blank.
    EXPECT_EQ(screen.rowText(4), padded(Text(79, '\xC4')));
    EXPECT_EQ(screen.cursorRow(), 5);
    EXPECT_EQ(screen.cursorColumn(), 1);
  }
}

}  // namespace
