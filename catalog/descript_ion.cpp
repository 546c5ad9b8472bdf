/*
 * Collects names and shaped texts in file order; a repeated name is added again, and describedAs
 * settles it by taking the first.
 */
#include "catalog/descript_ion.h"

DescriptionTable readDescriptIon(std::string_view fileBytes) {
  const DescriptionLines file = descriptionLines(fileBytes);
  DescriptionTable table;
  for (std::string_view line : file.lines) {
    const std::optional<LeadingName> named = leadingName(line);
    if (!named) continue;
    // Without a byte 4, find gives npos and substr keeps everything.
    const std::string_view raw = named->rest.substr(0, named->rest.find('\x04'));
    Text text = fileDescription(raw, file);
    if (!text.empty()) table.push_back({std::string(named->name), std::move(text)});
  }
  return table;
}
