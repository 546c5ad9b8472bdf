// The log of an unattended run: the demo's KOLVAR /N, answered from standard input, logs one
// line per finished screen line, as the golden log beside this test holds it.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <utility>

#include "tests/support/test_support.h"

namespace {

using testing_support::program;
using testing_support::readFile;
using testing_support::runProgram;
using testing_support::TempDir;

// Noon UTC of a fixed day, so the log's dates do not move with the calendar.
std::time_t noonUtc(int year, int month, int day) {
  std::tm date{};
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  date.tm_hour = 12;
  return timegm(&date);
}

TEST(UnattendedLog, DemoRunMatchesTheGoldenLog) {
  if (!BBS_READS_ARCHIVES) GTEST_SKIP() << "built without libarchive: no FILE_ID.DIZ is read";
  TempDir dir;
  const std::filesystem::path source = std::filesystem::path(BBS_SOURCE_DIR) / "demo";
  std::filesystem::copy(source / "area", dir.path(), std::filesystem::copy_options::recursive);
  const std::pair<const char*, std::time_t> dates[] = {
      {"FILES/GAMES/chess.zip", noonUtc(2026, 12, 22)},
      {"FILES/GAMES/GO.ZIP", noonUtc(2026, 12, 20)},
      {"FILES/GAMES/TETRIS.EXE", noonUtc(2026, 11, 14)},
      {"FILES/UTIL/CONTEST.DOC", noonUtc(2026, 12, 19)},
      {"FILES/UTIL/packet_terminal_setup.txt", noonUtc(2026, 9, 15)},
      {"FILES/UTIL/README", noonUtc(2026, 12, 23)},
      {"FILES/hamradio/antenna.bas", noonUtc(2026, 12, 14)},
      {"FILES/hamradio/FILES.BBS", noonUtc(2026, 12, 14)},
      {"FILES/hamradio/qsl-card.txt", noonUtc(2025, 11, 19)},
      {"FILES/SATELLITE/KEPLERIAN/amsat.txt", noonUtc(2026, 12, 24)},
  };
  for (const auto& [name, when] : dates) testing_support::setTime(dir / name, when);

  const auto result = runProgram(program("kolvar"), {"/N"}, dir.path(),
                                 readFile((source / "answers.txt").string()),
                                 {"TZ=UTC0", "COMSPEC="});
  EXPECT_EQ(result.status, 0);
  const std::string golden = std::string(BBS_SOURCE_DIR) + "/tests/e2e/system/golden/kolvar_demo.log";
  EXPECT_EQ(result.output, readFile(golden));
}

}  // namespace
