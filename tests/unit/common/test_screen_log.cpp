// The log of an unattended run, fed by the writer as the screen changes: one line for each
// finished screen line.
#include <gtest/gtest.h>

#include <functional>

#include "common/screen_log.h"
#include "common/screen_writer.h"
#include "names/cp437.h"

namespace {

// The steps must pass the log to each writing call, since it learns of output only that way;
// cursor and window settings go to the screen alone. `log` is the whole text expected after the
// final finish.
struct Case {
  const char* name;
  std::function<void(ScreenModel&, ScreenLog&)> steps;
  std::string log;
};

// Runs `c.steps` on a fresh screen; the open row is finished as at the end of a run.
std::string logOf(const Case& c) {
  ScreenModel screen;
  ScreenLog log;
  c.steps(screen, log);
  log.finish(screen);
  return log.takeOutput();
}

TEST(ScreenLog, LinesFollowTheLineEndsOfTheScreen) {
  const Case cases[] = {
      {"item and line end",
       [](ScreenModel& s, ScreenLog& l) {
         WriteItem(s, "abc", &l);
         LineEnd(s, &l);
       },
       "abc\n"},
      {"pending wrap then line end is one line end",
       [](ScreenModel& s, ScreenLog& l) {
         // Eighty characters fill the row and leave the wrap pending; the line end uses it up, so
         // no empty line follows the x's.
         WriteItem(s, Text(80, 'x'), &l);
         LineEnd(s, &l);
       },
       Text(80, 'x') + "\n"},
      {"pending wrap then a character",
       [](ScreenModel& s, ScreenLog& l) {
         WriteItem(s, Text(80, 'x') + "y", &l);
         LineEnd(s, &l);
       },
       Text(80, 'x') + "\ny\n"},
      {"an item that does not fit ends the line",
       [](ScreenModel& s, ScreenLog& l) {
         // 75 and 6 make 81, one more than the row holds, so the second item moves to the next row
         // whole instead of being split.
         WriteItem(s, Text(75, 'a'), &l);
         WriteItem(s, "bbbbbb", &l);
         LineEnd(s, &l);
       },
       Text(75, 'a') + "\nbbbbbb\n"},
      {"trailing blanks go, empty lines stay",
       [](ScreenModel& s, ScreenLog& l) {
         // Three lines result: " a" without its trailing blanks, an empty one from the second line
         // end, and an empty one from the row holding only blanks.
         WriteItem(s, " a  ", &l);
         LineEnd(s, &l);
         LineEnd(s, &l);
         WriteItem(s, "   ", &l);
         LineEnd(s, &l);
       },
       " a\n\n\n"},
      {"control codes 10 and 13 end lines, 11 and 12 move back to the top",
       [](ScreenModel& s, ScreenLog& l) {
         // The literals are split because d and e are hex digits. Code 11 returns to row 1, where
         // d overwrites the a already logged, so that row gives a second line. No LineEnd follows
         // e; the finish in logOf ends its line.
         WriteItem(s, "a\rb\nc\x0b" "d\x0c" "e", &l);
       },
       "a\nb\nc\nd\ne\n"},
      {"tab writes blanks, bell nothing",
       [](ScreenModel& s, ScreenLog& l) {
         // The a stands in column 1 and the tab fills columns 2 to 8, so b lands in column 9 after
         // seven blanks.
         WriteItem(s, "a\tb\x07", &l);
         LineEnd(s, &l);
       },
       "a       b\n"},
      {"clearing finishes the rows it blanks",
       [](ScreenModel& s, ScreenLog& l) {
         // Clearing a screen with no open row logs nothing; the second clearing has to log "a"
         // before its row is blanked.
         ClearWindow(s, ClearedRows::windowAndRow25, &l);
         WriteItem(s, "a", &l);
         ClearWindow(s, ClearedRows::windowAndRow25, &l);
         WriteItem(s, "b", &l);
       },
       "a\nb\n"},
      {"glyphs in UTF-8",
       [](ScreenModel& s, ScreenLog& l) {
         // Byte 0xFF is a no-break space in code page 437, so it stays at the end of the line
         // where ordinary blanks are dropped.
         WriteItem(s, "\xC9\xCD\xBB \x82\x01\xFF", &l);
         LineEnd(s, &l);
       },
       "╔═╗ é☺\u00a0\n"},
      {"a scrolled-out row is finished before it is lost",
       [](ScreenModel& s, ScreenLog& l) {
         // The window has only rows 5 and 6, so the line end after "bottom" scrolls "top" off the
         // screen; it must be in the log by then.
         s.setWindow(5, 6);
         s.placeCursor(5, 1);
         WriteItem(s, "top", &l);
         LineEnd(s, &l);
         WriteItem(s, "bottom", &l);
         LineEnd(s, &l);
         WriteItem(s, "next", &l);
       },
       "top\nbottom\nnext\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(logOf(c), c.log) << c.name;
}

// A row is finished when output goes on elsewhere, not when the cursor moves: a row that the
// program comes back to and rewrites is logged once, as it was left.
TEST(ScreenLog, ARewrittenRowIsLoggedOnceAsItWasLeft) {
  // The record is 49 characters long, so the field after it starts in column 50 and its 30
  // underscores end in column 79, short of a wrap.
  const Text record = "GAMES\\..............CHESS   .ZIP      33  261222:";
  const Case cases[] = {
      {"cursor moves inside a row",
       [](ScreenModel& s, ScreenLog& l) {
         // Code 28 moves right and code 29 left: "ab" goes to columns 2 and 3, the cursor returns
         // to column 2 and c replaces the a.
         WriteItem(s, "\x1c" "ab\x1d\x1d" "c", &l);
       },
       " cb\n"},
      {"the new field: drawn with a line end, typed into, blanked, replaced",
       [&](ScreenModel& s, ScreenLog& l) {
         s.placeCursor(10, 1);
         WriteItem(s, record, &l);
         s.placeCursor(10, 50);
         WriteItem(s, Text(30, '_'), &l);
         LineEnd(s, &l);
         const Text typed = "Chess";
         for (std::size_t count = 0; count < typed.size(); ++count) {
           s.placeCursor(10, 50 + static_cast<long>(count));
           WriteItem(s, typed.substr(count, 1), &l);
         }
         s.placeCursor(10, 1);
         // The row is blank for a moment but still open, so neither the typed text nor an empty
         // line is logged.
         WriteItem(s, Text(79, ' '), &l);
         WriteItem(s, Text(80, ' '), &l);  // does not fit: a line end, then the row below
         s.placeCursor(10, 1);
         WriteItem(s, record + "Chess with 3D board", &l);
         LineEnd(s, &l);
         // This first visible output on another row finishes row 10, which is logged once with its
         // final text.
         WriteItem(s, "GAMES\\..............TETRIS", &l);
       },
       record + "Chess with 3D board\nGAMES\\..............TETRIS\n"},
      {"on the window's last row the field's line end scrolls the row up",
       [&](ScreenModel& s, ScreenLog& l) {
         s.placeCursor(24, 1);
         WriteItem(s, record, &l);
         WriteItem(s, Text(30, '_'), &l);
         LineEnd(s, &l);
         // The scroll moved the record from row 24 to row 23, and the open row has to move with
         // it. The x then replaces the first of 30 underscores, leaving 29.
         s.placeCursor(23, 50);
         WriteItem(s, "x", &l);
         s.placeCursor(23, 1);
         WriteItem(s, record + "x", &l);
         LineEnd(s, &l);
         WriteItem(s, "next", &l);
       },
       record + "x" + Text(29, '_') + "\nnext\n"},
      {"blanks on another row erase and finish nothing",
       [](ScreenModel& s, ScreenLog& l) {
         // The blanks on row 3 do not count as output going on elsewhere, so row 1 stays open and
         // the "!" in column 5 joins "kept".
         WriteItem(s, "kept", &l);
         s.placeCursor(3, 1);
         WriteItem(s, "   ", &l);
         s.placeCursor(1, 5);
         WriteItem(s, "!", &l);
       },
       "kept!\n"},
      {"a row written again after others is a line again",
       [](ScreenModel& s, ScreenLog& l) {
         // Writing "two" finishes row 1 as "one". The "+" then finishes row 2 and opens row 1
         // again, which is logged whole as "one+", not just the added character.
         WriteItem(s, "one", &l);
         LineEnd(s, &l);
         WriteItem(s, "two", &l);
         s.placeCursor(1, 4);
         WriteItem(s, "+", &l);
       },
       "one\ntwo\none+\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(logOf(c), c.log) << c.name;
}

TEST(ScreenLog, TheOpenRowStaysUntilItIsFinishedAndNotesComeAfterIt) {
  ScreenModel screen;
  ScreenLog log;
  log.note("first");
  WriteItem(screen, "record:", &log);
  WriteItem(screen, Text(5, '_'), &log);
  LineEnd(screen, &log);
  // With a row open the note has to wait, or it would come before the record's line; "first" found
  // no open row and went out at once.
  log.note("Input ended");
  EXPECT_EQ(log.takeOutput(), "first\n") << "a line end alone does not finish the row";
  screen.placeCursor(1, 1);
  // The blanks erase the underscores and are dropped as trailing blanks, so the line reads
  // "record:". Only "next" on the row below finishes it and lets the note out behind it.
  WriteItem(screen, "record:" + Text(5, ' '), &log);
  LineEnd(screen, &log);
  WriteItem(screen, "next", &log);
  EXPECT_EQ(log.takeOutput(), "record:\nInput ended\n");
  log.finish(screen);
  EXPECT_EQ(log.takeOutput(), "next\n");
  log.finish(screen);
  EXPECT_EQ(log.takeOutput(), "") << "no row is open";
}

// Rows of printable ASCII go out as they are; a byte of any other kind, at any column, makes the
// whole row go out glyph by glyph.
TEST(ScreenLog, EveryGlyphBeyondPlainAsciiIsConvertedWhereverItStands) {
  // The values include the edges of printable ASCII: 0x1f lies just below the blank, 0x7f just
  // above the tilde, and 0x80 and 0xff are the ends of the upper half.
  for (const unsigned char odd : {0x01, 0x1f, 0x7f, 0x80, 0xb3, 0xc4, 0xff}) {
    for (std::size_t column = 0; column < 80; ++column) {
      Text row(80, 'a');
      row[column] = static_cast<char>(odd);
      ScreenModel screen;
      ScreenLog log;
      // WriteItem would act on some bytes below 32 as control codes, so the row is put on the
      // screen directly. The log hears nothing of that, and the call to character opens row 1 for
      // finish.
      screen.putGlyphs(1, 1, reinterpret_cast<const unsigned char*>(row.data()), 80);
      log.character(screen, 1, 'a');
      log.finish(screen);
      const std::string expected =
          Text(column, 'a') + std::string(dos_names::cp437Glyph(odd)) + Text(79 - column, 'a') + "\n";
      EXPECT_EQ(log.takeOutput(), expected) << "byte " << int{odd} << " at column " << column;
    }
  }
}

}  // namespace
