#pragma once
// What a program learns from its surroundings: today's date and its command tail.
#include "text.h"

// Today's local date as "MM-DD-YYYY".
Text DateText();
// The arguments after the program name, joined by single blanks as the command line typed
// after the name; leading blanks removed, "a" to "z" made capitals, everything else kept.
Text GetCommandTail(int argc, const char* const argv[]);
