/*
 * Reads each usable text whole, lets LinesAsCp437 find the characters without a glyph, and turns
 * each into a problem.
 */
#include "publisher/text_glyphs.h"

#include <string>

#include "common/cp437_text.h"
#include "common/error_code.h"
#include "common/files.h"

std::vector<Problem> unshownInTexts(const ParameterLines& file, const DiskFacts& disk) {
  std::vector<Problem> problems;
  // The new-files texts too, whatever the days: a text is told of before it is first used.
  for (const TextFile& text : textFilesOf(file, true)) {
    const Text& name = text.name;
    const auto facts = disk.find(name);
    // textFilesOf drops "0" for parameters 2 and 3 only, so 11 and 12 are tested here.
    if (name == "0" || facts == disk.end() || facts->second.kind != FileKind::readable) continue;
    std::vector<Text> lines;
    try {
      lines = ReadAllLines(name, inputChannel);
    } catch (const RuntimeError&) {
      // The failed read may leave inputChannel open, and the next text needs it.
      CloseFilesQuietly();
      continue;
    }
    for (const UnshownCharacter& unshown : LinesAsCp437(lines).unshown) {
      problems.push_back({text.lineNumber,
                          Text(text.kind) + " '" + name + "' line " + std::to_string(unshown.line) +
                              ": " + DescribeUnshown(unshown)});
    }
  }
  return problems;
}
