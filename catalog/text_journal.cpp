/*
 * Reads back the texts an earlier run left in the journal and appends those accepted in this one.
 * Reading goes from the open file to a byte string, is cut into whole lines, and keeps only lines
 * that pass the same test of key and text. Appending goes through one AppendedFile, and the count
 * of waiting texts follows each success, so the cause line set for signals stays in step with the
 * file.
 */
#include "catalog/text_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "catalog/catalog_record.h"
#include "common/data_files.h"
#include "common/error_code.h"
#include "common/file_names.h"
#include "common/files.h"
#include "common/host_files.h"
#include "common/program_frame.h"

namespace {

// Every byte of the open file `fd`, the journal; raises 57 when a read fails.
std::string readAll(int fd) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) return bytes;
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (errno != EINTR) {
      // Saved before close, which may set errno itself. The descriptor is closed here on failure,
      // by the caller on success.
      const int error = errno;
      close(fd);
      Raise(ErrorCode::deviceIoError, "ReadJournal", SystemCause(kJournalFile, error));
    }
  }
}

// "3 typed texts wait in ZORB#.JNL for the next run", and its forms for one text and none.
std::string waitingText(std::size_t waiting) {
  const std::string journal = kJournalFile;
  if (waiting == 0) return "no typed text waits in " + journal;
  if (waiting == 1) return "1 typed text waits in " + journal + " for the next run";
  return std::to_string(waiting) + " typed texts wait in " + journal + " for the next run";
}

}  // namespace

bool isTypedLine(std::string_view line) {
  if (line.size() > static_cast<std::size_t>(kRecordKeyLength + kInfoFieldWidth) ||
      !isRecordWithText(line)) {
    return false;
  }
  // The scan makes no key with a control byte: ZORB.CNF's entries and 8.3 names hold none.
  const std::string_view key = recordKeyView(line);
  const std::string_view text = line.substr(key.size());
  // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
  // control bytes.
  const auto isControl = [](char c) { return static_cast<unsigned char>(c) < ' '; };
  return std::none_of(key.begin(), key.end(), isControl) &&
         std::all_of(text.begin(), text.end(), isTextCharacter);
}

JournalLines journalLinesOf(std::string_view bytes) {
  JournalLines journal;
  // Ends with CR LF or is empty, so the find below cannot miss. Of "A\r\nB\r\nC" the first 6 bytes
  // stay; the C is not counted as skipped.
  std::string_view whole = bytes.substr(0, WholeLinesLength(bytes));
  while (!whole.empty()) {
    const std::size_t end = whole.find(kWholeLineEnd);
    const std::string_view line = whole.substr(0, end);
    if (isTypedLine(line)) {
      journal.lines.append(line);
    } else {
      ++journal.skipped;
    }
    whole.remove_prefix(end + kWholeLineEnd.size());
  }
  return journal;
}

JournalLines readJournal() {
  const ResolvedName resolved = ResolveName(kJournalFile);
  if (resolved.status != NameStatus::found) return {};
  const OwnFileOpening opening = OpenOwnFile(resolved.path, kJournalFile, O_RDONLY);
  if (opening.fd < 0) {
    Raise(opening.error == 0 ? ErrorCode::pathFileAccessError : OpenForInputFailure(opening.error),
          "ReadJournal", opening.cause);
  }
  const std::string bytes = readAll(opening.fd);
  close(opening.fd);
  return journalLinesOf(bytes);
}

// Opens nothing yet: file_ opens the journal at the first append.
TextJournal::TextJournal(std::size_t waiting, bool asking)
    : file_(ResolveName(kJournalFile).path, kJournalFile), waiting_(waiting), asking_(asking) {
  tellSignals();
}

TextJournal::~TextJournal() { SetCauseOnSignal(""); }

void TextJournal::tellSignals() const {
  if (asking_ || waiting_ > 0) SetCauseOnSignal(waitingText(waiting_));
}

std::string TextJournal::append(std::string_view line) {
  std::string failure = file_.append(std::string(line) + std::string(kWholeLineEnd));
  if (failure.empty()) {
    // Counted only once the line is flushed, so the signal's cause line promises no text that
    // failed to reach the disk.
    ++waiting_;
    tellSignals();
  }
  return failure;
}

// Belongs after the last append: file_ keeps its descriptor on the deleted file.
void TextJournal::remove() {
  if (FileExists(kJournalFile)) DeleteFiles(kJournalFile);
  waiting_ = 0;
  SetCauseOnSignal("");
}
