#pragma once
// The list publisher: reads VOSTRANE.PAR and the catalogue ZORB#.DAT and writes the full list
// and the new-files list. The steps share the settings, today's values and the counters below.
#include <cstddef>
#include <functional>
#include <vector>

#include "common/data_files.h"
#include "common/files.h"
#include "common/number.h"
#include "common/text.h"

// The thirteen parameter lines of VOSTRANE.PAR, each exactly as read (case and blanks kept).
struct ListSettings {
  Text greatFileName;
  Text greatHeaderFile;  // "0": no header text
  Text greatEndFile;     // "0": no end text
  Text greatTitle;
  Text headingLine;
  Text newFileName;
  Text daysText;
  Text newTitleBefore;
  Text newTitleAfter;
  Text spareLine;
  Text newHeaderFile;
  Text newEndFile;
  Text listDir;  // put in front of both list names as it stands
};

inline constexpr int kParameterCount = 13;

extern ListSettings settings;
// True when the number at the start of `daysText` is above 0.
extern bool newListWanted;
// Today as YYMMDD, printed in both lists, and today's day number.
extern Text listDate;
extern Number todayDay;

// The whole run, from the parameter file to the end of the run. Returns the exit status:
// 0 when both lists were made as asked, 1 after an error screen, 2 after the fatal report.
int runVostrane();

// The steps of a run, in run order.
void readSettings();    // list_settings.cpp; ends the run on a bad parameter file
void writeGreatList();  // great_list.cpp
void writeNewList();    // new_list.cpp; ends the run

// The parameter line number `number` (1-13) of `target`.
Text& parameterValue(ListSettings& target, int number);
// Whether `daysText` asks for a new-files list.
bool wantsNewList(const Text& daysText);

// The list being written goes to one channel; header, catalogue and end texts are read from
// the other.
inline constexpr Channel listChannel{1};
inline constexpr Channel inputChannel{2};

// Pieces both lists share (great_list.cpp). The frame line of both screen windows, 80
// characters of the double line:
Text frameLine();
// The rule line of both lists, 79 characters of the single line: above and below the heading,
// which a later run looks for to know the file as a list, and above the totals.
Text ruleLine();
// Opens the list `listName` on `listChannel`, the leftovers of killed runs removed first; it
// takes the place only of a list or an empty file, the one found there when it is opened and
// still there when it is renamed into place (disk_facts.h).
void openList(const Text& listName);
// The others write to the list on `listChannel`; copyTextFile copies the text file `fileName`
// open on `inputChannel`, every line, the last included (an empty file is a failure), and
// returns the bytes it took in the list.
std::size_t copyTextFile(const Text& fileName);
// The lines of a header or end text as a list holds them (a text written in UTF-8 in code page
// 437), and the bytes they take there with CR LF.
struct ListedText {
  std::vector<Text> lines;
  std::size_t bytes;
};
ListedText listedText(const std::vector<Text>& lines);
// The title line above each list's title block.
Text greatListTitle(const ListSettings& values, const Text& date);
Text newListTitle(const ListSettings& values);
// Where the title block under the title line `title` ends, in bytes from the list's start,
// below a header text that took `headerBytes`.
std::size_t titleBlockEnd(std::size_t headerBytes, const Text& title, const Text& heading);
// Writes the title line `title` and the title block of list `listParameter` (1 or 6) below a
// header text that took `headerBytes`. Raises, before a line of them is written, when the block
// would end beyond the part of a file that tells a list (disk_facts.h), as the check refuses it:
// the next run would not replace that list.
void writeTitleBlock(int listParameter, std::size_t headerBytes, const Text& title);
void writeTotals(Number fileCount, Number byteSum);
// The size column of a catalogue line added to `byteSum` in single precision.
Number addLineSize(Number byteSum, const Text& line);

// The error screens and the end of a run (error_screens.cpp).
void paramErrorScreen();
void missingFileScreen(const Text& fileName);
void catalogErrorScreen();
void writeErrorScreen();
[[noreturn]] void endRun();
// Runs `step` with `screen` armed: a failure shows the screen and ends the run.
void runOrEnd(const std::function<void()>& screen, const std::function<void()>& step);
