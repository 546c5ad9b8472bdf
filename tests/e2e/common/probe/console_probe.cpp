// A small program of the console library for terminal tests: "picture" draws colours, glyphs
// and a text window, then echoes keys; "keys" only echoes keys, one line each as hex codes,
// until "q" or the end of input; "poll" first shows what PollKey gives at once; "pause N"
// pauses N seconds first; "error" fails a MoveCursor; "scroll N [ms]" prints N numbered lines
// through rows 5-14, waiting ms milliseconds after each.
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <string>
#include <thread>

#include "common/console.h"
#include "common/program_frame.h"

namespace {

void print(const Text& text) {
  ScreenPrintItem(text);
  ScreenLineEnd();
}

void picture() {
  ClearScreen();
  SetColors(14, 1);
  print(" Yellow on blue ");
  SetColors(31, 5);
  print(" Blinking white on magenta ");
  SetColors(7, 0);
  // A box, accented letters and the glyphs of control codes 1, 3 and 127.
  print("\xC9\xCD\xCD\xBB \x82\x81\x9C \x01\x03\x7F");
  SetTextWindow(6, 8);
  for (int line = 1; line <= 5; ++line) print("window line " + std::to_string(line));
  SetTextWindow(1, 24);
  MoveCursor(25, 1);
  ScreenPrintItem(Text(79, '\xC4'));
}

Text hexOf(const Text& key) {
  Text line;
  for (const char byte : key) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned char>(byte));
    line += hex;
  }
  return line;
}

void echoKeys() {
  MoveCursor(20, 1);
  print("READY");
  for (;;) {
    const Text key = WaitForKey();
    if (KeyInputEnded()) break;
    print("KEY" + hexOf(key));
    if (key == "q") break;
  }
  print("DONE");
}

void scroll(long lines, long pauseMs) {
  ClearScreen();
  SetTextWindow(5, 14);
  for (long line = 1; line <= lines; ++line) {
    print("line " + std::to_string(line) + " of the scroll through a ten-row text window");
    if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string scene = argc > 1 ? argv[1] : "keys";
  return RunProgram("PROBE", [&] {
    if (scene == "picture") {
      picture();
      echoKeys();
    } else if (scene == "poll") {
      ClearScreen();
      const Text key = PollKey();
      print(key.empty() ? "POLL EMPTY" : "POLL" + hexOf(key));
      echoKeys();
    } else if (scene == "pause") {
      ClearScreen();
      print("PAUSING");
      PauseOrKey(argc > 2 ? std::atol(argv[2]) : 1);
      print("PAUSED");
      echoKeys();
    } else if (scene == "error") {
      ClearScreen();
      ScreenPrintItem("before the error");
      MoveCursor(0, 1);
    } else if (scene == "scroll") {
      scroll(argc > 2 ? std::atol(argv[2]) : 2500, argc > 3 ? std::atol(argv[3]) : 0);
    } else {
      ClearScreen();
      echoKeys();
    }
  });
}
