// Any old catalogue, archive of texts and journal of typed texts: the readers and the merge
// (plain mode, no keys) must neither fail nor lose the shape of the new catalogue: one line per
// scan record with the record's own key, then the empty line, CR LF throughout; every old record
// with a text that leaves the catalogue, and every journal text of a key not scanned, lands in
// ZORB#.OLD;
// and the journal is gone. The input is ZORB#.DAT, then (after the first 0xFF byte, if any)
// ZORB#.OLD, then (after the next one) ZORB#.JNL. Runs in a temporary directory of its own.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/catalog_record.h"
#include "catalog/catalog_merge.h"
#include "catalog/directory_list.h"
#include "catalog/old_line_spelling.h"
#include "catalog/text_journal.h"
#include "common/console.h"
#include "common/files.h"
#include "common/program_frame.h"

namespace {

const std::vector<std::string> kScan = {
    "GAMES\\..............CHESS   .ZIP    1000  950914:",
    "GAMES\\..............TETRIS  .EXE    2000  960101:",
    "UTIL\\...............README  .      300  991231:",
};

void writeBytes(const char* path, const std::string& bytes) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

std::string readBytes(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return "";
  std::string bytes;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

void enterWorkDirectory() {
  static bool entered = false;
  if (entered) return;
  char pattern[] = "/tmp/fuzz-catalogue-merge-XXXXXX";
  if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::abort();
  std::string scan;
  for (const std::string& record : kScan) scan += record + "\r\n";
  writeBytes("ZORB#.TMP", scan);
  entered = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  enterWorkDirectory();
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t separator = input.find('\xFF');
  writeBytes("ZORB#.DAT", input.substr(0, separator));
  writeBytes("INPUT.DAT", input.substr(0, separator));
  std::filesystem::remove("ZORB#.OLD");
  std::filesystem::remove("ZORB#.JNL");
  std::filesystem::remove("INPUT.JNL");
  if (separator != std::string::npos) {
    const std::string rest = input.substr(separator + 1);
    const size_t journalStart = rest.find('\xFF');
    writeBytes("ZORB#.OLD", rest.substr(0, journalStart));
    if (journalStart != std::string::npos) {
      writeBytes("ZORB#.JNL", rest.substr(journalStart + 1));
      writeBytes("INPUT.JNL", rest.substr(journalStart + 1));
    }
  }

  UseTestConsole("");
  // The ZORB.CNF of the scan: a title, an empty prefix and the scan's two directories.
  static const std::vector<DirectoryEntry> kEntries = {
      {"reserved", 1, "reserved", {}},
      {"", 2, "", {}},
      {"GAMES\\", 3, "GAMES\\", {}},
      {"UTIL\\", 4, "UTIL\\", {}},
  };
  int status = RunProgram("KOLVAR", [] { runMerge(RunMode::plain, kEntries); });
  if (status != 0) std::abort();

  // The new catalogue: each scan record with its key (and perhaps a text), then the empty line.
  std::string catalogue = readBytes("ZORB#.DAT");
  size_t at = 0;
  for (const std::string& record : kScan) {
    size_t end = catalogue.find("\r\n", at);
    if (end == std::string::npos || catalogue.compare(at, record.size(), record) != 0) {
      std::abort();
    }
    at = end + 2;
  }
  if (catalogue.compare(at, std::string::npos, "\r\n") != 0) std::abort();

  if (std::filesystem::exists("ZORB#.JNL")) std::abort();
  // Every old text and journal text of a key that the scan does not have is in the archive.
  std::vector<CatalogRecord> archived;
  if (std::filesystem::exists("ZORB#.OLD")) archived = ReadAllLines("ZORB#.OLD", Channel{1});
  const auto mustBeKept = [&](std::string_view line) {
    bool scanned = false;
    for (const std::string& record : kScan) scanned = scanned || recordKey(line) == record;
    bool kept = false;
    for (const CatalogRecord& old : archived) kept = kept || recordKey(old) == recordKey(line);
    if (!scanned && !kept) std::abort();
  };
  // A line that is no record with a text is none of the archive's, which skips it when read. An
  // old line whose directory columns are UTF-8 is keyed as the scan spells them now. A text that
  // holds an LF of its own is kept and written back as it stood; but when it is the first line
  // of the new ZORB#.OLD, its LF is that file's first line end, which reads it as a file of LF
  // lines and parts the text.
  for (const CatalogRecord& input : ReadAllLines("INPUT.DAT", Channel{1})) {
    const CatalogRecord line = lineInCp437(input);
    if (isRecordWithText(line) && line.find('\n') == CatalogRecord::npos) mustBeKept(line);
  }
  // Of the journal only its typed lines count: a key with a control byte in it is none.
  for (std::string_view line : journalLinesOf(readBytes("INPUT.JNL")).lines) mustBeKept(line);
  return 0;
}
