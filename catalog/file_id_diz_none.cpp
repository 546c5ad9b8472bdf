// The build without libarchive: no archive is read, so no FILE_ID.DIZ gives a description.
#include "catalog/file_id_diz.h"

bool readsArchives() { return false; }

std::optional<Text> fileIdDescription(int) { return std::nullopt; }

FileIdReading readFileIdDiz(int) { return {}; }
