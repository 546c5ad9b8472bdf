#pragma once
// The run mode of kolvar: chosen once from the command tail; once the operator (or the end of
// redirected input) ends the questions, the rest of the run goes on as a plain one.
#include "common/text.h"

// Chosen by whole-text equality of the command tail with "/K", "/I", "/N", "/E".
enum class RunMode { clearAll, help, askNew, editExisting, plain };

// The mode a command tail selects; anything that is not one switch alone selects plain.
RunMode runModeOf(const Text& commandTail);

// Sets the mode of this run from its command tail.
void chooseRunMode(const Text& commandTail);
RunMode currentRunMode();
// Esc, or the end of the keys: no more questions; the run goes on as in mode plain.
void stopQuestions();
