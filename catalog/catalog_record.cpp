#include "catalog/catalog_record.h"

#include "common/print.h"

namespace {

const char* const kScanHeader =
    "-Directory----------Filename--------Byte-YYMMDD-------------------------------";
const char* const kMergeHeader =
    "-Directory----------Filename--------Byte-YYMMDD--Programinformation------------";

}  // namespace

CatalogRecord makeRecord(const Text& directoryText, const Text& nameAndSize,
                         const Text& dateText) {
  long dots = kDirectoryColumns - static_cast<long>(directoryText.size());
  return directoryText + RepeatChar(dots, '.') + nameAndSize + dateText + ":";
}

void showCatalogHeading(HeadingForm form) {
  WriteText("");
  WriteText("    Make ZORB#.DAT for prg ZORB Version 06* catalogue of the BBS file area");
  WriteText(form == HeadingForm::scan ? kScanHeader : kMergeHeader);
  WriteText(RepeatChar(79, kSingleLine));
}
