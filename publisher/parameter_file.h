#pragma once
// VOSTRANE.PAR as lines: which of its lines are parameter lines, with their line numbers, read by
// the run and by the check of the file.
#include <vector>

#include "common/text.h"
#include "publisher/vostrane.h"

struct ParameterLine {
  Text text;
  long lineNumber;  // the line in VOSTRANE.PAR, from 1, as an editor counts them
};

struct ParameterLines {
  std::vector<ParameterLine> lines;  // in file order; only the first thirteen are values
  long lastLineNumber;               // the file's last line, which is never a parameter line
};

// The parameter lines of VOSTRANE.PAR from its lines as ReadLine returns them: a line with "#"
// in its first column is a comment, every other line is the next parameter line, and the last
// line of the file is never used. An editor here ends lines with LF alone, which ReadLine
// returns as one line holding the LFs: each LF ends a line too, so a file reads the same with
// either line end.
ParameterLines parameterLines(const std::vector<Text>& fileLines);

// The settings that the first thirteen parameter lines give; the missing ones stay empty.
ListSettings settingsFrom(const std::vector<ParameterLine>& lines);

// Every line of VOSTRANE.PAR as ReadLine returns it (raises as OpenFile and ReadLine do; an
// empty file fails as its first ReadLine does).
std::vector<Text> readParameterFile();
