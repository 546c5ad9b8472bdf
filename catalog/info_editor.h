#pragma once
// The one-line program-information field of the merge: columns 50 to 79 of the row on which
// the merge has just shown a record. Keys are read one at a time; Esc (or the end of
// redirected input) stops the field, and the merge asks no further question in the run.
#include "catalog/catalog_record.h"
#include "common/text.h"

inline constexpr long kInfoFieldColumn = 50;

// Enter accepted the field; Esc, or the end of the keys, stopped the questions of the run.
enum class EditorEnd { accepted, stopped };

struct EditorResult {
  Text infoResult;  // the accepted text: empty unless Enter ended the editor
  long editCount;   // the characters in the field when the editor returned, 0 to 30
  EditorEnd end;
};

// For a record of 49 characters already shown on the current row, cursor in column 50:
// an empty field; on row 24 the field's line end scrolls, and the exchange goes on on row 23.
// Returns with colours 15 on 1.
EditorResult newInfoEditor();

// For `oldLine` (record and its information) already shown on the current row: the information
// stays until the first key; Backspace on an empty field shows `oldLine` again. The merge keeps
// the old line when editCount is 0 on return. Returns with colours 15 on 1.
EditorResult existingInfoEditor(std::string_view oldLine);
