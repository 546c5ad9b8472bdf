// Any line the listing file may hold: the kind test and, for entry lines, the column steps and
// the record must neither fail nor make a record of another length than 49.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "catalog/catalog_record.h"
#include "catalog/listing_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Text line(reinterpret_cast<const char*>(data), size);
  ListingLineKind kind = listingLineKind(line);
  if (kind == ListingLineKind::oversized) listingFileName(line);
  if (kind != ListingLineKind::entry) return 0;
  CatalogRecord record = makeRecord("GAMES/", listingNameAndSize(line), listingDate(line));
  if (!lacksProgramInfo(record)) std::abort();
  return 0;
}
