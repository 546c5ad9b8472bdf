/*
 * Passes the command line to runKolvar and returns its result as the exit status.
 */
#include "catalog/kolvar.h"

int main(int argc, char* argv[]) { return runKolvar(argc, argv); }
