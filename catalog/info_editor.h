#pragma once
// The one-line program-information field of the merge: columns 50 to 79 of the row on which
// the merge has just shown a record. Keys are read one at a time; Esc ends every further
// question of the run by emptying commandTail.
#include "catalog/catalog_record.h"
#include "common/text.h"

inline constexpr long kInfoFieldColumn = 50;
inline constexpr long kInfoFieldWidth = 30;

// The screen row of the field.
extern long fieldRow;
// The characters typed so far, 0 to 30; the merge empties it before each call.
extern Text editBuffer;
// The characters in the field when the editor returned, 0 to 30.
extern long editCount;
// The accepted text: set by Enter only; the merge empties it before each call.
extern Text infoResult;

// For a record of 49 characters already shown on the current row, cursor in column 50:
// an empty field; on row 24 the field's line end scrolls, and the exchange goes on on row 23.
// Returns with colours 15 on 1.
void newInfoEditor();

// For `oldLine` (record and its information) already shown on the current row: the information
// stays until the first key; Backspace on an empty field shows `oldLine` again. The merge keeps
// the old line when editCount is 0 on return. Returns with colours 15 on 1.
void existingInfoEditor(const CatalogRecord& oldLine);
