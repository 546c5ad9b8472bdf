#pragma once
// VOSTRANE.PAR as lines: which of its lines are parameter lines, with their line numbers, read by
// the run and by the check of the file.
#include <vector>

#include "common/cp437_text.h"
#include "common/text.h"
#include "publisher/vostrane.h"

struct ParameterLine {
  Text text;
  long lineNumber;  // the line in VOSTRANE.PAR, from 1, as an editor counts them
};

struct ParameterLines {
  std::vector<ParameterLine> lines;  // in file order; only the first thirteen are values
  long lastLineNumber;               // the file's last line, which is never a parameter line
  // The characters of the labels that code page 437 cannot show (they became "?").
  std::vector<UnshownCharacter> unshownInLabels = {};
};

// The parameter lines of this run's VOSTRANE.PAR (list_settings.cpp).
extern ParameterLines parameterFile;

// The parameter lines of VOSTRANE.PAR from its lines: a line with "#" in its first column is a
// comment, every other line is the next parameter line, and the last line of the file is never
// used. The labels that go into the lists (parameters 4, 5, 8 and 9) are in code page 437 when
// the file is UTF-8 with letters outside ASCII (TextAsCp437); the file names stay as written,
// the host's bytes that find the files.
ParameterLines parameterLines(const std::vector<Text>& lines);

// The settings that the first thirteen parameter lines give; the missing ones stay empty.
ListSettings settingsFrom(const std::vector<ParameterLine>& lines);

// Every line of VOSTRANE.PAR, ended with CR LF or with LF alone as an editor here writes them
// (ReadLine), so a file reads the same with either line end. Raises as OpenFile and ReadLine
// do; an empty file fails as its first ReadLine does.
std::vector<Text> readParameterFile();
