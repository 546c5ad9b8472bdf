// The frame of a kolvar run: the command tail chooses the mode, the parts of the mode run in
// order, and the closing screen ends the run.
#include "catalog/kolvar.h"

#include "catalog/operator_requests.h"
#include "common/console.h"
#include "common/program_frame.h"
#include "common/program_info.h"

Text commandTail;

RunMode runModeOf(const Text& tail) {
  if (tail == "/K") return RunMode::clearAll;
  if (tail == "/I") return RunMode::help;
  if (tail == "/N") return RunMode::askNew;
  if (tail == "/E") return RunMode::editExisting;
  return RunMode::plain;
}

int runKolvar(int argc, const char* const argv[]) {
  if (std::optional<OperatorRequest> request = operatorRequest(argc, argv)) {
    return answerOperatorRequest(*request);
  }
  return RunProgram("KOLVAR", [argc, argv] {
    ClearScreen();
    commandTail = GetCommandTail(argc, argv);
    switch (runModeOf(commandTail)) {
      case RunMode::clearAll:
        runClearing();
        break;
      case RunMode::help:
        showHelpScreen();
        break;
      case RunMode::askNew:
      case RunMode::editExisting:
      case RunMode::plain:
        runScan();
        runMerge();
        break;
    }
    showClosingScreen();
  });
}
