// The log of an unattended run, fed by the writer as the screen changes.
#include <gtest/gtest.h>

#include <functional>

#include "common/screen_log.h"
#include "common/screen_writer.h"

namespace {

struct Case {
  const char* name;
  std::function<void(ScreenModel&, ScreenLog&)> steps;
  std::string log;
};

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
         WriteItem(s, Text(75, 'a'), &l);
         WriteItem(s, "bbbbbb", &l);
         LineEnd(s, &l);
       },
       Text(75, 'a') + "\nbbbbbb\n"},
      {"trailing blanks go, empty lines stay",
       [](ScreenModel& s, ScreenLog& l) {
         WriteItem(s, " a  ", &l);
         LineEnd(s, &l);
         LineEnd(s, &l);
         WriteItem(s, "   ", &l);
         LineEnd(s, &l);
       },
       " a\n\n\n"},
      {"control codes 10 and 13 end lines, 11 and 12 break them",
       [](ScreenModel& s, ScreenLog& l) {
         WriteItem(s,
                   "a\rb\nc\x0b\x0b"
                   "d\x0c\x0c",
                   &l);
       },
       "a\nb\nc\nd\n"},
      {"cursor codes break a line that holds something",
       [](ScreenModel& s, ScreenLog& l) {
         WriteItem(s,
                   "\x1c"
                   "ab\x1d\x1d"
                   "c",
                   &l);
         l.breakLine();
       },
       "ab\nc\n"},
      {"tab writes blanks, bell nothing",
       [](ScreenModel& s, ScreenLog& l) {
         WriteItem(s, "a\tb\x07", &l);
         LineEnd(s, &l);
       },
       "a       b\n"},
      {"clearing breaks the line",
       [](ScreenModel& s, ScreenLog& l) {
         ClearWindow(s, true, &l);
         WriteItem(s, "a", &l);
         ClearWindow(s, true, &l);
       },
       "a\n"},
      {"glyphs in UTF-8",
       [](ScreenModel& s, ScreenLog& l) {
         WriteItem(s, "\xC9\xCD\xBB \x82\x01\xFF", &l);
         LineEnd(s, &l);
       },
       "╔═╗ é☺\u00a0\n"},
  };
  for (const Case& c : cases) {
    ScreenModel screen;
    ScreenLog log;
    c.steps(screen, log);
    EXPECT_EQ(log.takeOutput(), c.log) << c.name;
  }
}

TEST(ScreenLog, TheCurrentLineStaysUntilItEnds) {
  ScreenLog log;
  log.show('a');
  EXPECT_EQ(log.takeOutput(), "");
  log.breakLine();
  EXPECT_EQ(log.takeOutput(), "a\n");
  log.breakLine();
  EXPECT_EQ(log.takeOutput(), "") << "an empty line is not broken";
}

}  // namespace
