// The catalogue merge alone, in-process: 2500 scan records against old catalogues of 2500 to
// 100,000 lines with program information, of which 2500 carry over and the rest go to the
// archive of texts. The cost should grow with the old lines, not with scan times old lines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "catalog/catalog_merge.h"
#include "common/console.h"
#include "common/program_frame.h"

namespace {

constexpr int kScanRecords = 2500;

std::string record(const char* entry, int number) {
  char line[64];
  std::snprintf(line, sizeof line, "%-20sF%07d.ZIP%8d  960517:", entry, number, number);
  for (int column = 0; column < 20; ++column) {
    if (line[column] == ' ') line[column] = '.';
  }
  return line;
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

void merge(benchmark::State& state) {
  const int oldLines = static_cast<int>(state.range(0));
  char pattern[] = "/tmp/bench-merge-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  std::string scan;
  std::string old;
  for (int i = 0; i < kScanRecords; ++i) {
    scan += record("GAMES\\", i) + "\r\n";
    old += record("GAMES\\", i) + "Program information of a file.\r\n";
  }
  for (int i = kScanRecords; i < oldLines; ++i) {
    old += record("GONE\\", i) + "Program information of a file.\r\n";
  }
  old += "\r\n";
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  writeBytes("ZORB#.TMP", scan);
  for (auto _ : state) {
    state.PauseTiming();
    writeBytes("ZORB#.DAT", old);
    std::filesystem::remove("ZORB#.OLD");
    UseTestConsole("");
    state.ResumeTiming();
    RunProgram("KOLVAR", [] { runMerge(RunMode::plain, {}); });
  }
  std::filesystem::current_path(saved);
  std::filesystem::remove_all(dir);
  state.SetComplexityN(oldLines);
}
BENCHMARK(merge)
    ->Arg(2500)
    ->Arg(10000)
    ->Arg(25000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
