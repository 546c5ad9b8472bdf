// vostrane: publishes the full file list and the new-files list. Command-line arguments are
// ignored; everything comes from VOSTRANE.PAR in the current directory.
#include "publisher/vostrane.h"

int main() { return runVostrane(); }
