#include "catalog/run_mode.h"

namespace {

RunMode runMode = RunMode::plain;

}  // namespace

RunMode runModeOf(const Text& commandTail) {
  if (commandTail == "/K") return RunMode::clearAll;
  if (commandTail == "/I") return RunMode::help;
  if (commandTail == "/N") return RunMode::askNew;
  if (commandTail == "/E") return RunMode::editExisting;
  return RunMode::plain;
}

void chooseRunMode(const Text& commandTail) { runMode = runModeOf(commandTail); }

RunMode currentRunMode() { return runMode; }

void stopQuestions() { runMode = RunMode::plain; }
