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
  const long dots = kDirectoryColumns - static_cast<long>(directoryText.size());
  // Made in place, not by joining four temporaries: this runs for each file of a scan.
  CatalogRecord record;
  record.reserve(kDirectoryColumns + nameAndSize.size() + dateText.size() + 1);
  record.append(directoryText).append(RepeatChar(dots, '.'));
  record.append(nameAndSize).append(dateText).push_back(':');
  return record;
}

void showCatalogHeading(HeadingForm form) {
  WriteText("");
  WriteText("    Make ZORB#.DAT for prg ZORB Version 06* catalogue of the BBS file area");
  WriteText(form == HeadingForm::scan ? kScanHeader : kMergeHeader);
  WriteText(RepeatChar(79, kSingleLine));
}
