// The new-files list: the catalogue lines dated less than `daysText` days before today, framed
// like the full list and shown in the lower screen window.
#include "common/console.h"
#include "common/program_frame.h"
#include "common/files.h"
#include "common/print.h"
#include "publisher/day_numbers.h"
#include "publisher/vostrane.h"

namespace {

Number newFiles = 0;
Number newBytes = 0;

void showNewFrame() {
  SetTextWindow(1, 24);
  SetColors(14, 5);
  MoveCursor(12, 1);
  WriteText(frameLine(), LineEnd::none);
  MoveCursorToColumn(15);
  WriteText(Join(" Make file : ", settings.newFileName));
  SetColors(15, 0);
  SetTextWindow(13, 22);
}

void copyNewLines() {
  OpenFile(kCatalogFile, inputChannel, FileMode::input);
  while (true) {
    Text line = ReadLine(inputChannel);
    if (AtEndOfFile(inputChannel)) break;
    if (isNewLine(line, todayDay, settings.daysText)) {
      newBytes = addLineSize(newBytes, line);
      WriteText(line);
      newFiles = ToSingle(newFiles + 1.0);
      WriteText(listChannel, line);
    }
  }
  CloseFiles({inputChannel});
}

}  // namespace

Text newListTitle(const ListSettings& values) {
  return Join(Join(Join(Join(values.newTitleBefore, " "), values.daysText), " "),
              values.newTitleAfter);
}

void writeNewList() {
  if (!newListWanted) endRun();
  newFiles = 0;
  newBytes = 0;
  runOrEnd(
      [] {
        missingFileScreen(settings.newHeaderFile);
        newListWanted = false;
      },
      [] {
        showNewFrame();
        OpenFile(settings.newHeaderFile, inputChannel, FileMode::input);
      });
  runOrEnd(writeErrorScreen, [] {
    Text listName = Join(settings.listDir, settings.newFileName);
    openList(listName);
    const std::size_t headerBytes = copyTextFile(settings.newHeaderFile);
    CloseFiles({inputChannel});
    writeTitleBlock(6, headerBytes, newListTitle(settings));
  });
  runOrEnd(catalogErrorScreen, copyNewLines);
  // Closing the list at the end of the run belongs to this last step as well.
  runOrEnd([] { missingFileScreen(settings.newEndFile); },
           [] {
             OpenFile(settings.newEndFile, inputChannel, FileMode::input);
             writeTotals(newFiles, newBytes);
             copyTextFile(settings.newEndFile);
             endRun();
           });
}
