/*
 * Hands the catalogue and the archive in turn to the shared leftover removal.
 */
#include "catalog/leftover_files.h"

#include "catalog/catalog_record.h"
#include "catalog/text_archive.h"
#include "common/files.h"

void removeLeftoverTemporaries() {
  RemoveLeftoverReplacements(kCatalogFile);
  RemoveLeftoverReplacements(kArchiveFile);
}
