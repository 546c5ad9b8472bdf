// WriteItem puts a run of glyphs on a row in one step; the screen, the cursor and the log must
// come out as from writing the item's bytes one by one, whatever the window, the colours, the
// cursor (pending wrap included) and the mix of glyphs, blanks and control codes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/screen_log.h"
#include "common/screen_writer.h"

namespace {

// The rules of an item, byte by byte: a line end when it does not fit the rest of the row.
int writeBytewise(ScreenModel& screen, const Text& item, ScreenLog& log) {
  const long room = kScreenColumns + 1 - screen.cursorColumn();
  if (screen.cursorColumn() != 1 && static_cast<long>(item.size()) > room) LineEnd(screen, &log);
  int bells = 0;
  for (const char byte : item) {
    if (WriteByte(screen, static_cast<unsigned char>(byte), &log)) ++bells;
  }
  return bells;
}

Text randomItem(std::mt19937& random) {
  static const Text kBytes = std::string("        AZaz09.:-~") + '\0' + "\x01\x7f\xb3\xc4\xff" +
                             "\x07\x09\x0a\x0b\x0c\x0d\x1c\x1d\x1e\x1f";
  Text item(random() % (random() % 4 == 0 ? 240 : 40), ' ');
  for (char& byte : item) byte = kBytes[random() % kBytes.size()];
  return item;
}

TEST(ScreenWriterRuns, AnItemDoesWhatItsBytesDoOneByOne) {
  std::mt19937 random(1987);
  ScreenModel fast;
  ScreenModel bytewise;
  ScreenLog fastLog;
  ScreenLog bytewiseLog;
  for (int step = 0; step < 20000; ++step) {
    switch (random() % 16) {
      case 0: {
        const long top = 1 + static_cast<long>(random() % 25);
        const long bottom = top + static_cast<long>(random() % (26 - top));
        fast.setWindow(top, bottom);
        bytewise.setWindow(top, bottom);
        break;
      }
      case 1: {
        const int foreground = static_cast<int>(random() % 32);
        const int background = static_cast<int>(random() % 16);
        fast.setColors(foreground, background);
        bytewise.setColors(foreground, background);
        break;
      }
      case 2: {
        const long rows = fast.windowBottom() - fast.windowTop() + 1;
        const long row = random() % 8 == 0 ? kScreenRows
                                           : fast.windowTop() + static_cast<long>(random() % rows);
        const long column = 1 + static_cast<long>(random() % 81);
        fast.placeCursor(row, column);
        bytewise.placeCursor(row, column);
        break;
      }
      case 3:
        LineEnd(fast, &fastLog);
        LineEnd(bytewise, &bytewiseLog);
        break;
      default: {
        const Text item = randomItem(random);
        ASSERT_EQ(WriteItem(fast, item, &fastLog), writeBytewise(bytewise, item, bytewiseLog));
        break;
      }
    }
    ASSERT_TRUE(fast == bytewise) << "step " << step << "\n" << fast.dump() << bytewise.dump();
    ASSERT_EQ(fastLog.takeOutput(), bytewiseLog.takeOutput()) << "step " << step;
  }
  fastLog.finish(fast);
  bytewiseLog.finish(bytewise);
  EXPECT_EQ(fastLog.takeOutput(), bytewiseLog.takeOutput());
}

}  // namespace
