/*
 * Appends each accepted text as one line and counts the texts that wait for the next run. The
 * count starts with those of earlier runs and rises only when an append succeeds. Each rise renews
 * the cause line for a signal, so the number told matches the file.
 */
#include "catalog/text_journal.h"

#include <string>

#include "common/data_files.h"
#include "common/file_names.h"
#include "common/files.h"
#include "common/program_frame.h"

namespace {

// "3 typed texts wait in ZORB#.JNL for the next run", and its forms for one text and none.
std::string waitingText(std::size_t waiting) {
  const std::string journal = kJournalFile;
  if (waiting == 0) return "no typed text waits in " + journal;
  if (waiting == 1) return "1 typed text waits in " + journal + " for the next run";
  return std::to_string(waiting) + " typed texts wait in " + journal + " for the next run";
}

}  // namespace

TextJournal::TextJournal(std::size_t waiting, bool asking)
    : file_(ResolveName(kJournalFile).path), waiting_(waiting), asking_(asking) {
  tellSignals();
}

TextJournal::~TextJournal() { SetCauseOnSignal(""); }

void TextJournal::tellSignals() const {
  // With no questions and nothing waiting, the cause line is left as it was.
  if (asking_ || waiting_ > 0) SetCauseOnSignal(waitingText(waiting_));
}

int TextJournal::append(std::string_view line) {
  const int failure = file_.append(std::string(line) + "\r\n");
  if (failure == 0) {
    ++waiting_;
    tellSignals();
  }
  return failure;
}

void TextJournal::remove() {
  if (FileExists(kJournalFile)) DeleteFiles(kJournalFile);
  waiting_ = 0;
  SetCauseOnSignal("");
}
