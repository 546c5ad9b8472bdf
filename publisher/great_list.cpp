// The full list: header text, title block, every catalogue line, totals and end text, shown in
// the upper screen window while it is written.
#include "common/cp437_text.h"
#include "common/console.h"
#include "common/program_frame.h"
#include "common/files.h"
#include "common/print.h"
#include "publisher/disk_facts.h"
#include "publisher/parameter_file.h"
#include "publisher/settings_check.h"
#include "publisher/vostrane.h"

namespace {

Number greatFiles = 0;
Number greatBytes = 0;

void showGreatFrame() {
  ClearScreen();
  MoveCursor(1, 1);
  SetColors(14, 5);
  WriteText(frameLine(), LineEnd::none);
  MoveCursorToColumn(15);
  WriteText(Join(" Make file : ", settings.greatFileName));
  MoveCursor(22, 15);
  WriteText(frameLine(), LineEnd::none);
  WriteText("         VOSTRANE  Version 1.0 - BBS file lists", LineEnd::none);
  MoveCursor(1, 1);
  SetTextWindow(2, newListWanted ? 11 : 21);
  SetColors(14, 0);
}

// Every catalogue line but the last goes into the list; the last one's size still counts.
void copyCatalog() {
  OpenFile(kCatalogFile, inputChannel, FileMode::input);
  while (true) {
    Text line = ReadLine(inputChannel);
    greatBytes = addLineSize(greatBytes, line);
    WriteText(line);
    if (AtEndOfFile(inputChannel)) break;
    WriteText(listChannel, line);
    greatFiles = ToSingle(greatFiles + 1.0);
  }
  CloseFiles({inputChannel});
  MoveCursor(CursorRow() - 1, 1);
}

}  // namespace

Text frameLine() { return RepeatChar(80, kDoubleLine); }

Text ruleLine() { return RepeatChar(79, kSingleLine); }

Number addLineSize(Number byteSum, const Text& line) {
  Number size = ToSingle(ParseNumber(MiddlePart(line, kRecordSizeColumn, kRecordSizeWidth)));
  // A sum past the single-precision range is an overflow of ToSingle like any other.
  return ToSingle(double(byteSum) + size);
}

void openList(const Text& listName) {
  // A killed run's temporary list would stay in view of the board's users; that of a run at
  // work beside this one stays, as its process still exists.
  RemoveLeftoverReplacements(listName);
  OpenCheckedReplacement(listName, listChannel, listMayReplace, "a list or an empty file");
}

std::size_t copyTextFile(const Text& fileName) {
  if (AtEndOfFile(inputChannel)) {
    Raise(ErrorCode::inputPastEndOfFile, "ReadLine", Join(fileName, ": empty file"));
  }
  // A text with LF line ends gives the same lines; the list gets CR LF. A text written in
  // UTF-8 reaches the list in code page 437.
  std::vector<Text> lines;
  while (!AtEndOfFile(inputChannel)) lines.push_back(ReadLine(inputChannel));
  const ListedText listed = listedText(lines);
  for (const Text& line : listed.lines) {
    WriteText(line);
    WriteText(listChannel, line);
  }
  return listed.bytes;
}

ListedText listedText(const std::vector<Text>& lines) {
  ListedText listed{LinesAsCp437(lines).lines, 0};
  for (const Text& line : listed.lines) listed.bytes += line.size() + 2;
  return listed;
}

Text greatListTitle(const ListSettings& values, const Text& date) {
  return Join(Join(values.greatTitle, " "), date);
}

std::size_t titleBlockEnd(std::size_t headerBytes, const Text& title, const Text& heading) {
  return headerBytes + title.size() + heading.size() + 2 * ruleLine().size() + 4 * 2;
}

void writeTitleBlock(int listParameter, std::size_t headerBytes, const Text& title) {
  const std::size_t end = titleBlockEnd(headerBytes, title, settings.headingLine);
  if (end > kListLookLimit) {
    Raise(ErrorCode::overflow, "writeTitleBlock",
          problemLine(lateTitleBlock(parameterFile, listParameter, headerBytes, end)));
  }
  const Text block[] = {title, ruleLine(), settings.headingLine, ruleLine()};
  for (const Text& line : block) WriteText(listChannel, line);
  for (const Text& line : block) WriteText(line);
}

void writeTotals(Number fileCount, Number byteSum) {
  WriteText(listChannel, ruleLine());
  PrintStatement(listChannel,
                 {"          Total Files = ", fileCount, " Total Byte = ", byteSum},
                 LineEnd::none);
  PrintStatement(listChannel, {" Date = ", listDate});
  WriteText(ruleLine());
  MoveCursorToColumn(13);
  PrintStatement({" Total Files = ", fileCount, " Total Byte = ", byteSum, " Date = ", listDate});
}

void writeGreatList() {
  greatFiles = 0;
  greatBytes = 0;
  showGreatFrame();
  bool hasHeader = settings.greatHeaderFile != "0";
  if (hasHeader) {
    runOrEnd([] { missingFileScreen(settings.greatHeaderFile); },
             [] { OpenFile(settings.greatHeaderFile, inputChannel, FileMode::input); });
  }
  runOrEnd(writeErrorScreen, [hasHeader] {
    Text listName = Join(settings.listDir, settings.greatFileName);
    openList(listName);
    std::size_t headerBytes = 0;
    if (hasHeader) {
      headerBytes = copyTextFile(settings.greatHeaderFile);
      CloseFiles({inputChannel});
    }
    writeTitleBlock(1, headerBytes, greatListTitle(settings, listDate));
  });
  bool hasEnd = settings.greatEndFile != "0";
  runOrEnd(catalogErrorScreen, [hasEnd] {
    copyCatalog();
    writeTotals(greatFiles, greatBytes);
    // Without an end text the list is finished here, and a failure closing it is
    // still one of this step.
    if (!hasEnd) CloseFiles();
  });
  if (hasEnd) {
    // A failing end text leaves the old full list in place, as every failure does: a list is
    // never published without its end. The new-files list still follows.
    RunArmed([] { missingFileScreen(settings.greatEndFile); },
             [] {
               OpenFile(settings.greatEndFile, inputChannel, FileMode::input);
               copyTextFile(settings.greatEndFile);
               CloseFiles();
             });
    CloseFiles();
  }
}
