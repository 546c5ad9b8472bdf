// The console of in-process tests: nothing is shown, the keys come from a text, all there at
// once as from a file, and a pause does not wait.
#include <memory>

#include "common/console.h"
#include "common/console_edge.h"
#include "common/screen_model.h"

void UseTestConsole(const Text& keys) {
  EndConsole();
  auto position = std::make_shared<std::size_t>(0);
  ConsoleEdge test;
  test.keyBytes = [keys, position](int) {
    if (*position >= keys.size()) return kInputEnded;
    return static_cast<int>(static_cast<unsigned char>(keys[(*position)++]));
  };
  test.pause = [](std::chrono::steady_clock::time_point) {};
  SetConsoleEdge(test);
  Screen() = ScreenModel{};
}
