/*
 * Reads VOSTRANE.PAR into lines, picks out the parameters and assigns them to the settings by
 * position, in the order readParameterFile, parameterLines, settingsFrom. Each parameter keeps its
 * line number, so that a problem can point into the file.
 */
#include "publisher/parameter_file.h"

#include "common/error_code.h"
#include "common/files.h"

namespace {

// The titles and the column heading are text that goes into the lists; only these are taken in
// their code page 437 spelling.
bool isLabel(size_t parameter) {
  return parameter == 4 || parameter == 5 || parameter == 8 || parameter == 9;
}

}  // namespace

ParameterLines parameterLines(const std::vector<Text>& lines) {
  ParameterLines result{{}, static_cast<long>(lines.size())};
  const Cp437Lines spelled = LinesAsCp437(lines);
  // The last line of the file is never a parameter: 14 lines without '#' give 13.
  for (size_t index = 0; index + 1 < lines.size(); ++index) {
    if (LeftPart(lines[index], 1) == "#") continue;
    const long lineNumber = static_cast<long>(index) + 1;
    const bool label = isLabel(result.lines.size() + 1);
    result.lines.push_back({label ? spelled.lines[index] : lines[index], lineNumber});
    for (const UnshownCharacter& unshown : spelled.unshown) {
      if (label && unshown.line == lineNumber) result.unshownInLabels.push_back(unshown);
    }
  }
  return result;
}

ListSettings settingsFrom(const std::vector<ParameterLine>& lines) {
  ListSettings values;
  // Settings without a line keep their default, and lines past the last parameter are ignored.
  for (size_t index = 0; index < lines.size() && index < kParameterCount; ++index) {
    parameterValue(values, static_cast<int>(index) + 1) = lines[index].text;
  }
  return values;
}

std::vector<Text> readParameterFile() {
  OpenFile(kParameterFile, inputChannel, FileMode::input);
  if (AtEndOfFile(inputChannel)) {
    Raise(ErrorCode::inputPastEndOfFile, "ReadLine", Join(kParameterFile, ": empty file"));
  }
  std::vector<Text> lines;
  while (!AtEndOfFile(inputChannel)) lines.push_back(ReadLine(inputChannel));
  CloseFiles({inputChannel});
  return lines;
}
