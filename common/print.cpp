#include "common/print.h"

#include "common/console.h"

PrintItem::PrintItem(Number number) : bytes_(FormatSingle(number) + " ") {}

void PrintStatement(std::initializer_list<PrintItem> items, LineEnd end) {
  for (const PrintItem& item : items) ScreenPrintItem(item.bytes());
  if (end == LineEnd::wanted) ScreenLineEnd();
}

void PrintStatement(Channel channel, std::initializer_list<PrintItem> items, LineEnd end) {
  Text bytes;
  for (const PrintItem& item : items) bytes += item.bytes();
  if (end == LineEnd::wanted) bytes += "\r\n";
  ChannelWrite(channel, bytes);
}

void WriteText(const Text& text, LineEnd end) { PrintStatement({text}, end); }

void WriteText(Channel channel, const Text& text, LineEnd end) {
  PrintStatement(channel, {text}, end);
}
