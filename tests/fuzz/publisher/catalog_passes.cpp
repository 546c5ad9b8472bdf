// vostrane's two passes over the catalogue, over arbitrary bytes: the first ten bytes are
// today's date text, the rest of the first line the days text, the remaining bytes ZORB#.DAT.
// Whatever they hold, the run ends on a list or on its error screen (never the fatal report),
// the full list holds every catalogue line but the last and their count, the new-files list
// the new ones in order and theirs.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/files.h"
#include "common/number.h"
#include "common/print.h"
#include "common/program_frame.h"
#include "publisher/day_numbers.h"
#include "publisher/vostrane.h"

namespace {

// One scratch directory for the whole run, the current directory from then on (corpus
// directories must be absolute, as tests/fuzz/run.sh gives them). In memory where there is
// such a file system: every run puts both lists in place with fsync.
void enterScratchDirectory() {
  static bool entered = false;
  if (entered) return;
  const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string pattern = std::string(base) + "/fuzz-catalogue-passes-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  std::filesystem::current_path(pattern);
  std::ofstream("NH.TXT", std::ios::binary) << "new header\r\n";
  std::ofstream("NE.TXT", std::ios::binary) << "new end\r\n";
  entered = true;
}

void check(bool holds) {
  if (!holds) std::abort();
}

std::string contents(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The catalogue's lines as the passes read them, CR LF or LF line ends.
std::vector<Text> catalogLines() {
  std::vector<Text> lines;
  RunProgram("VOSTRANE", [&lines] {
    OpenFile(kCatalogFile, inputChannel, FileMode::input);
    do {
      lines.push_back(ReadLine(inputChannel));
    } while (!AtEndOfFile(inputChannel));
    CloseFiles();
  });
  return lines;
}

Text listOf(const std::vector<Text>& lines) {
  Text bytes;
  for (const Text& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  enterScratchDirectory();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string dateText = bytes.substr(0, 10);
  size_t lineEnd = bytes.find('\n', dateText.size());
  std::string daysText = bytes.substr(dateText.size(), lineEnd - std::min(lineEnd, dateText.size()));
  std::string catalogue = lineEnd == std::string::npos ? "" : bytes.substr(lineEnd + 1);
  if (daysText.find_first_of("\r\n") != std::string::npos) return 0;
  std::filesystem::remove("ALL.TXT");
  std::filesystem::remove("NEW.TXT");
  std::ofstream("ZORB#.DAT", std::ios::binary | std::ios::trunc) << catalogue;

  Today today = computeToday(dateText);
  check(today.listDate.size() <= 6);
  try {
    ParseNumber(daysText);
  } catch (const RuntimeError& error) {
    check(error.code == ErrorCode::overflow);
    return 0;
  }

  settings = ListSettings{};
  settings.greatFileName = "ALL.TXT";
  settings.greatHeaderFile = "0";
  settings.greatEndFile = "0";
  settings.newFileName = "NEW.TXT";
  settings.daysText = daysText;
  settings.newHeaderFile = "NH.TXT";
  settings.newEndFile = "NE.TXT";
  newListWanted = wantsNewList(daysText);
  listDate = today.listDate;
  todayDay = today.dayNumber;

  UseTestConsole("");
  int status = RunProgram("VOSTRANE", [] {
    writeGreatList();
    writeNewList();
  });
  check(status == 0 || status == 1);
  if (status != 0) return 0;

  std::vector<Text> lines = catalogLines();
  std::vector<Text> listed(lines.begin(), lines.end() - 1);
  std::vector<Text> fresh;
  for (const Text& line : listed) {
    if (isNewLine(line, todayDay, daysText)) fresh.push_back(line);
  }
  const Text rule(79, static_cast<char>(kSingleLine));
  auto totalsStart = [](size_t count) {
    return "          Total Files = " + FormatSingle(ToSingle(double(count))) + " ";
  };
  Text great = listOf({" " + listDate, rule, "", rule}) + listOf(listed) + rule + "\r\n" +
               totalsStart(listed.size());
  check(contents("ALL.TXT").compare(0, great.size(), great) == 0);
  if (newListWanted) {
    Text made = listOf({"new header", " " + daysText + " ", rule, "", rule}) + listOf(fresh) +
                rule + "\r\n" + totalsStart(fresh.size());
    check(contents("NEW.TXT").compare(0, made.size(), made) == 0);
  }
  return 0;
}
