#include "catalog/leftover_files.h"

#include <cstdio>

#include "catalog/catalog_record.h"
#include "catalog/text_archive.h"
#include "common/file_names.h"
#include "common/text.h"

namespace {

bool allDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "TARGET.tmp-PID-N" for the target `target`, in any letter case.
bool isTemporaryOf(const std::string& name, const Text& target) {
  const Text prefix = target + ".TMP-";
  if (name.size() <= prefix.size() || UpperCase(name.substr(0, prefix.size())) != prefix) {
    return false;
  }
  const std::string rest = name.substr(prefix.size());
  const size_t dash = rest.find('-');
  return dash != std::string::npos && allDigits(rest.substr(0, dash)) &&
         allDigits(rest.substr(dash + 1));
}

}  // namespace

bool isLeftoverTemporary(const std::string& name) {
  return isTemporaryOf(name, kCatalogName) || isTemporaryOf(name, kArchiveName);
}

void removeLeftoverTemporaries() {
  for (const std::string& name : ListDirectory("")) {
    if (isLeftoverTemporary(name)) std::remove(name.c_str());
  }
}
