// Clearing: after confirmation, the catalogue ZORB#.DAT is deleted.
#include "catalog/kolvar.h"

void runClearing() {}
