// The merge's screen when the questions and edits reach the bottom of the window: kolvar runs
// in-process (listing with the built belkun) over 25 files, so the last records are asked for on row 24, where the new field's
// line end scrolls the window, and the screen model is read after the closing screen (which
// moves the merge's rows 6 to 23 up to rows 1 to 18).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/kolvar.h"
#include "common/console.h"
#include "common/screen_model.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::crlf;
using testing_support::TempDir;
using testing_support::writeFile;

constexpr int kFiles = 25;

std::string record(int number, const std::string& info = "") {
  char line[64];
  std::snprintf(line, sizeof line, "G/..................F%02d     .ZIP       1  950914:", number);
  return line + info;
}

Text padded(const Text& text) { return text + Text(80 - text.size(), ' '); }

struct ScreenCase {
  const char* name;
  const char* tail;
  int firstWithoutInfo;  // the old catalogue gives "old<n>" to the files before this one
  std::string keys;
  std::vector<std::string> rows;  // rows 1 to 18 of the final screen
};

std::vector<std::string> oldRows(int from, int to) {
  std::vector<std::string> rows;
  for (int n = from; n <= to; ++n) rows.push_back(record(n, "old" + std::to_string(n)));
  return rows;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(MergeScreen, BottomRowsHoldEveryRecordOnceInYellowOnBlue) {
  const std::string enters(19, '\r');
  const ScreenCase cases[] = {
      // F19 to F24 are asked for on row 24; each exchange ends on row 23, where the record
      // is then shown, so no row is left blank between the records.
      {"askNew on the last row", "/N", 19, "x\ry\r\r\r\r\r",
       oldRows(8, 18) + std::vector<std::string>{record(19, "x"), record(20, "y"), record(21),
                                                 record(22), record(23), record(24), ""}},
      // Every record is offered; on rows 23 and 24 the edited row is replaced by the record.
      {"editExisting on the last rows", "/E", kFiles,
       enters + "new\r\rab\b\b\rzz\r\r\r",
       oldRows(8, 18) + std::vector<std::string>{record(19, "new"), record(20, "old20"),
                                                 record(21, "old21"), record(22, "zz"),
                                                 record(23, "old23"), record(24, "old24"), ""}},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir directory;
    std::vector<std::string> old;
    for (int n = 0; n < kFiles; ++n) {
      std::string path = directory / ("AREA/G/F" + std::string(n < 10 ? "0" : "") +
                                      std::to_string(n) + ".ZIP");
      writeFile(path, "x");
      testing_support::setLocalTime(path, 1995, 9, 14);
      if (n < c.firstWithoutInfo) old.push_back(record(n, "old" + std::to_string(n)));
    }
    old.push_back("");
    writeFile(directory / "ZORB#.DAT", crlf(old));
    writeFile(directory / "ZORB.CNF", crlf({"reserved", directory.path() + "/AREA/", "G/"}));

    std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(directory.path());
    UseTestConsole(c.keys);
    const char* argv[] = {"kolvar", c.tail};
    runKolvar(2, argv);
    std::filesystem::current_path(saved);

    const ScreenModel& screen = Screen();
    SCOPED_TRACE(screen.dump());
    ASSERT_EQ(c.rows.size(), 18u);
    for (long row = 1; row <= 18; ++row) {
      EXPECT_EQ(screen.rowText(row), padded(c.rows[row - 1])) << "row " << row;
      if (c.rows[row - 1].empty()) continue;
      EXPECT_EQ(screen.foreground(row, 1), 14) << "row " << row;
      EXPECT_EQ(screen.background(row, 1), 1) << "row " << row;
    }
  }
}

}  // namespace
