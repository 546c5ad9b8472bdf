#pragma once
// The journal of typed texts, ZORB#.JNL: every text the operator accepts in /N or /E is appended
// to it as one catalogue line (the record with its new text, CR LF) and is on disk before the
// next question, so a closed terminal, a signal, kill -9 or a power cut loses no typed text. The
// next run that holds the lock takes its texts first; it goes only once a catalogue that holds
// them is in place.
#include <cstddef>
#include <string_view>

#include "common/appended_file.h"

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

  // Appends `line`, a record with the text the operator accepted. Returns 0, or the errno of a
  // failure, after which nothing more can be appended.
  int append(std::string_view line);
  // Deletes ZORB#.JNL, once the catalogue that holds its texts has replaced the old one.
  void remove();

 private:
  void tellSignals() const;

  AppendedFile file_;
  std::size_t waiting_;
  bool asking_;
};
