#pragma once
// The run mode of kolvar, chosen once from the command tail.
#include "common/text.h"

// Chosen by whole-text equality of the command tail with "/K", "/I", "/N", "/E".
enum class RunMode { clearAll, help, askNew, editExisting, plain };

// The mode a command tail selects; anything that is not one switch alone selects plain.
RunMode runModeOf(const Text& commandTail);
