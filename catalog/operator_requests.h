#pragma once
// What an operator asks of kolvar beside a run (common/command_word.h): its usage, its version,
// or the check of ZORB.CNF.
#include "common/command_word.h"

// Answers `word` (not none); returns the exit status (for the check 1 when ZORB.CNF has a
// problem or cannot be read).
int answerCommandWord(CommandWord word);
