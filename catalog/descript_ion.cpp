/*
 * Turns description lines into a table of names and shaped texts, kept in file order.
 */
#include "catalog/descript_ion.h"

DescriptionTable readDescriptIon(std::string_view fileBytes) {
  const DescriptionLines file = descriptionLines(fileBytes, LineText::beforeByte4);
  DescriptionTable table;
  for (std::string_view line : file.lines) {
    const std::optional<LeadingName> named = leadingName(line);
    if (!named) continue;
    Text text = fileDescription(named->rest, file);
    // The name is copied because `named->name` only views `fileBytes`, which the table may
    // outlive.
    if (!text.empty()) table.push_back({std::string(named->name), std::move(text)});
  }
  return table;
}
