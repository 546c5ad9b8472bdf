// The catalogue merge: ZORB#.TMP and the old ZORB#.DAT become the new ZORB#.DAT.
#include "catalog/kolvar.h"

void runMerge() {}
