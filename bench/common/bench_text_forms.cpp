// Per-call cost of the number forms and of reading a catalogue line by line.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/number.h"

namespace {

const float kValues[] = {0.0f, 12.0f, 2500.0f, 1234567.5f, 12345678.0f, 0.05f, 1.0f / 3.0f,
                         -3.0f};

void formatSingle(benchmark::State& state) {
  size_t i = 0;
  // The index runs on across iterations and wraps at the array's end, so the reported time is an
  // average over the mixed values, not the cost of one.
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatSingle(kValues[i++ % std::size(kValues)]));
  }
}
BENCHMARK(formatSingle);

const char* const kTexts[] = {"    1234567", "12", "0.05", "2D3", "3K", "", "1E", "  -12.5E+03"};

void parseNumber(benchmark::State& state) {
  // The texts are built before the timed loop, so only the parsing is measured and not the making
  // of a Text from a literal.
  std::vector<Text> texts(std::begin(kTexts), std::end(kTexts));
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ParseNumber(texts[i++ % texts.size()]));
}
BENCHMARK(parseNumber);

// A catalogue of 2500 records with program information, the largest a scan allows.
std::string writeCatalog() {
  char pattern[] = "/tmp/bench-catalogue-XXXXXX";
  // mkstemp writes the chosen name into pattern, which is why pattern can be returned as the path
  // below.
  int fd = mkstemp(pattern);
  std::string bytes;
  char line[96];
  for (int i = 0; i < 2500; ++i) {
    // Each line has 49 key columns, 30 of information and CR LF, 81 characters in all, so it fits
    // the buffer.
    std::snprintf(line, sizeof line, "%-20.20s%-8.8s.%-3.3s%8d  %06d:%-30.30s\r\n",
                  "FILES\\HAM.........", "PROG", "ZIP", 1000 + i * 37, 260101 + i % 28,
                  "Packet radio terminal program");
    bytes += line;
  }
  bytes += "\r\n";
  if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    std::perror("write");
  }
  close(fd);
  return pattern;
}

void readCatalog(benchmark::State& state) {
  std::string path = writeCatalog();
  for (auto _ : state) {
    // Opening and closing are timed too, since each pass must start again at the first record.
    OpenFile(path, Channel{1}, FileMode::input);
    long lines = 0;
    while (!AtEndOfFile(Channel{1})) {
      benchmark::DoNotOptimize(ReadLine(Channel{1}));
      ++lines;
    }
    CloseFiles();
    // Assigned, not added: the counter shows the lines of one pass.
    state.counters["lines"] = static_cast<double>(lines);
  }
  unlink(path.c_str());
}
BENCHMARK(readCatalog)->Unit(benchmark::kMicrosecond);

}  // namespace
