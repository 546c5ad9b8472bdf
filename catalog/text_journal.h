#pragma once
// The journal of typed texts, ZORB#.JNL: every text the operator accepts in /N or /E is appended
// to it as one catalogue line (the record with its new text, CR LF) and is on disk before the
// next question, so a closed terminal, a signal, kill -9 or a power cut loses no typed text. The
// next run that holds the lock takes its texts first; it goes only once a catalogue that holds
// them is in place.
#include <cstddef>
#include <string>
#include <string_view>

#include "common/appended_file.h"
#include "common/line_block.h"

// Whether `line` is a journal line that counts: a record key of the scan's form, then a text of
// 1 to 30 characters that the field of /N and /E takes (catalog/catalog_record.h). Nothing
// else was ever appended, so nothing else may come back into the catalogue.
bool isTypedLine(std::string_view line);

// A journal as it is read: the lines that count, and how many other whole lines it held.
struct JournalLines {
  LineBlock lines;
  std::size_t skipped = 0;
};
// The lines of the journal `bytes`: its whole lines (common/appended_file.h), of them those
// that count; a last line without its CR LF was cut off by a crash and is no line.
JournalLines journalLinesOf(std::string_view bytes);
// ZORB#.JNL read whole, none when there is none. A journal that is no regular file with one
// link raises 75 with what it is; a failed read raises 57.
JournalLines readJournal();

class TextJournal {
 public:
  // The journal of this run, which already holds `waiting` texts of runs before. From now on,
  // while the run asks questions or a text waits, a terminating signal's cause line says how
  // many texts wait in it.
  TextJournal(std::size_t waiting, bool asking);
  // A signal after the journal's end says nothing of it.
  ~TextJournal();
  TextJournal(const TextJournal&) = delete;
  TextJournal& operator=(const TextJournal&) = delete;

  // Appends `line`, a record with the text the operator accepted. Returns "", or the cause of
  // a failure, after which nothing more can be appended.
  std::string append(std::string_view line);
  // Deletes ZORB#.JNL, once the catalogue that holds its texts has replaced the old one.
  void remove();

 private:
  void tellSignals() const;

  AppendedFile file_;
  std::size_t waiting_;
  bool asking_;
};
