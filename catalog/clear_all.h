#pragma once
// Mode /K: after the operator confirms, the catalogue ZORB#.DAT and the archive of texts
// ZORB#.OLD are deleted, and with them all program information.
void runClearing();
