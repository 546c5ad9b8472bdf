// vostrane: publishes the full file list and the new-files list from VOSTRANE.PAR in the current
// directory. Arguments are ignored, except a command line of one word (--help, --check).
#include "publisher/command_line.h"

int main(int argc, char* argv[]) { return runCommandLine(argc, argv); }
