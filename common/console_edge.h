#pragma once
// Where the console meets the world: the bytes of the keys, the wait of a pause, and where the
// picture goes. StartConsole makes the edge of the standard streams unless one has been set
// (a test's, which shows nothing and types its keys from a text).
#include <chrono>
#include <functional>

#include "common/key_decoder.h"

// Where the screen is shown: nowhere, as the plain log of an unattended run, on the terminal.
enum class Display { nowhere, log, terminal };

struct ConsoleEdge {
  Display display = Display::nowhere;
  ByteSource keyBytes;
  KeyTiming keyTiming = KeyTiming::redirected;
  // Waits until `deadline`, or less when input arrives after the call; keys that were typed
  // before it do not end it.
  std::function<void(std::chrono::steady_clock::time_point deadline)> pause;
};

// The edge of every later StartConsole, with its keys from now on.
void SetConsoleEdge(ConsoleEdge edge);
