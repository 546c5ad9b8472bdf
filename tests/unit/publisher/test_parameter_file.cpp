// Which lines of VOSTRANE.PAR are parameter lines: the same for CR LF and for LF line ends.
#include <gtest/gtest.h>

#include <vector>

#include "common/files.h"
#include "publisher/parameter_file.h"
#include "tests/support/test_support.h"

namespace {

using Lines = std::vector<Text>;

// The lines of a file of these bytes, as the run reads VOSTRANE.PAR.
Lines fileRead(const std::string& bytes) {
  testing_support::TempDir dir;
  testing_support::writeFile(dir / "VOSTRANE.PAR", bytes);
  return ReadAllLines(dir / "VOSTRANE.PAR", Channel{2});
}
Lines withEnds(const Lines& lines, const char* lineEnd, bool lastLineEnded = true) {
  std::string all;
  for (size_t index = 0; index < lines.size(); ++index) {
    all += lines[index];
    if (index + 1 < lines.size() || lastLineEnded) all += lineEnd;
  }
  return fileRead(all);
}
Lines crlfRead(const Lines& lines) { return withEnds(lines, "\r\n"); }
Lines lfRead(const Lines& lines, bool lastLineEnded = true) {
  return withEnds(lines, "\n", lastLineEnded);
}

struct Read {
  std::vector<Text> texts;
  std::vector<long> numbers;
  long last;
  bool operator==(const Read&) const = default;
};

Read read(const Lines& fileLines) {
  ParameterLines result = parameterLines(fileLines);
  Read shown{{}, {}, result.lastLineNumber};
  for (const ParameterLine& line : result.lines) {
    shown.texts.push_back(line.text);
    shown.numbers.push_back(line.lineNumber);
  }
  return shown;
}

void PrintTo(const Read& r, std::ostream* out) {
  for (size_t i = 0; i < r.texts.size(); ++i) *out << r.numbers[i] << ":" << r.texts[i] << " ";
  *out << "last " << r.last;
}

TEST(ParameterFile, LineEndsDoNotChangeWhatIsRead) {
  struct {
    const char* name;
    Lines lines;
    Read expected;
  } cases[] = {
      {"comments skipped, the last line never used",
       {"# head", "A", "#", "B", "", "C", "# last"},
       {{"A", "B", "", "C"}, {2, 4, 5, 6}, 7}},
      {"the last line is unused whatever it holds", {"A", "B"}, {{"A"}, {1}, 2}},
      {"a blank before '#' makes a parameter line", {" # x", "#"}, {{" # x"}, {1}, 2}},
      {"one line gives none", {"ONLY"}, {{}, {}, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read(crlfRead(c.lines)), c.expected);
    EXPECT_EQ(read(lfRead(c.lines)), c.expected);
    EXPECT_EQ(read(lfRead(c.lines, false)), c.expected);
  }
}

// An editor that wrote some lines with CR LF and others with LF after a first line ended by LF:
// the LFs part the lines and the CRs are dropped.
TEST(ParameterFile, MixedLineEnds) {
  EXPECT_EQ(read(fileRead("A\n\r\nB\r\nC")), (Read{{"A", "", "B"}, {1, 2, 3}, 4}));
}

// A comment longer than a text stays one line: its tail is no parameter line and the numbers
// after it stay right.
TEST(ParameterFile, ALongLfCommentIsOneLine) {
  const Text comment = "# " + Text(40000, 'x');
  EXPECT_EQ(read(lfRead({"# head", comment, "A", "B", "last"})), (Read{{"A", "B"}, {3, 4}, 5}));
}

TEST(ParameterFile, SettingsFromTheFirstThirteen) {
  std::vector<ParameterLine> lines;
  for (int number = 1; number <= 14; ++number) {
    lines.push_back({"V" + std::to_string(number), number});
  }
  ListSettings values = settingsFrom(lines);
  EXPECT_EQ(values.greatFileName, "V1");
  EXPECT_EQ(values.listDir, "V13");
  lines.resize(2);
  values = settingsFrom(lines);
  EXPECT_EQ(values.greatHeaderFile, "V2");
  EXPECT_EQ(values.greatEndFile, "");
}

// In UTF-8 the labels are read in code page 437 and their characters without a glyph noted; the
// file names stay the host's bytes.
TEST(ParameterFile, Utf8LabelsInCodePage437) {
  const std::vector<Text> lines = {
      "# Liste", "\xC3\x9C" "BER.TXT", "KOPF.TXT", "0", " \xC3\x9C" "bersicht \xE2\x82\xAC",
      "-Verzeichnis-", "NEU.TXT", "7", " Neu \xC3\xA4", "Tage", "spare", "0", "0", "LISTS/", "last"};
  const ParameterLines file = parameterLines(lines);
  const ListSettings values = settingsFrom(file.lines);
  EXPECT_EQ(values.greatFileName, "\xC3\x9C" "BER.TXT");
  EXPECT_EQ(values.greatTitle, " \x9A" "bersicht ?");
  EXPECT_EQ(values.newTitleBefore, " Neu \x84");
  EXPECT_EQ(file.unshownInLabels, (std::vector<UnshownCharacter>{{5, 12, U'\u20AC'}}));
}

}  // namespace
