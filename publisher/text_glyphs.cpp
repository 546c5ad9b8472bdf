#include "publisher/text_glyphs.h"

#include <string>

#include "common/cp437_text.h"
#include "common/error_code.h"
#include "common/files.h"

namespace {

struct TextParameter {
  int number;
  const char* kind;
};

constexpr TextParameter kTexts[] = {{2, "header text"},
                                    {3, "end text"},
                                    {11, "new-files header text"},
                                    {12, "new-files end text"}};

}  // namespace

std::vector<Problem> unshownInTexts(const ParameterLines& file, const DiskFacts& disk) {
  std::vector<Problem> problems;
  for (const TextParameter& text : kTexts) {
    const size_t index = static_cast<size_t>(text.number) - 1;
    if (index >= file.lines.size()) continue;
    const Text& name = file.lines[index].text;
    const auto facts = disk.find(name);
    if (name == "0" || facts == disk.end() || facts->second.kind != FileKind::readable) continue;
    std::vector<Text> lines;
    try {
      lines = ReadAllLines(name, inputChannel);
    } catch (const RuntimeError&) {
      CloseFilesQuietly();
      continue;
    }
    for (const UnshownCharacter& unshown : LinesAsCp437(lines).unshown) {
      problems.push_back({file.lines[index].lineNumber,
                          Text(text.kind) + " '" + name + "' line " + std::to_string(unshown.line) +
                              ": " + DescribeUnshown(unshown)});
    }
  }
  return problems;
}
