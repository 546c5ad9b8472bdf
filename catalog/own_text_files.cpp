#include "catalog/own_text_files.h"

#include "catalog/catalog_record.h"

LineBlock readOwnTextFile(const Text& name, Channel channel) {
  LineBlock records;
  if (!FileExists(name)) return records;
  OpenFile(name, channel, FileMode::ownFileInput);
  while (!AtEndOfFile(channel)) {
    const Text line = ReadLine(channel);
    if (isRecordWithText(line)) records.append(line);
  }
  CloseFiles({channel});
  return records;
}
