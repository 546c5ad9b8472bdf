/*
 * Turns the items of one print statement into bytes, which go to the screen item by item or to a
 * channel in a single write; the single-text forms pass through the same two functions.
 */
#include "common/print.h"

#include "common/console.h"

PrintItem::PrintItem(Number number) : number_(FormatSingle(number) + " ") {}

void PrintStatement(std::initializer_list<PrintItem> items, LineEnd end) {
  for (const PrintItem& item : items) ScreenPrintItem(item.bytes());
  if (end == LineEnd::wanted) ScreenLineEnd();
}

void PrintStatement(Channel channel, std::initializer_list<PrintItem> items, LineEnd end) {
  const std::string_view lineEnd = end == LineEnd::wanted ? "\r\n" : "";
  // A statement of one text, most of them, goes out without a copy.
  if (items.size() == 1) {
    ChannelWrite(channel, {items.begin()->bytes(), lineEnd});
    return;
  }
  // Joined first, so several items still reach the channel in one call.
  Text bytes;
  for (const PrintItem& item : items) bytes += item.bytes();
  ChannelWrite(channel, {bytes, lineEnd});
}

void WriteText(std::string_view text, LineEnd end) { PrintStatement({text}, end); }

void WriteText(Channel channel, std::string_view text, LineEnd end) {
  PrintStatement(channel, {text}, end);
}
