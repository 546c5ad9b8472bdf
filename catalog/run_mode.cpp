/*
 * Compares the whole command tail, so two switches together, such as "/N /E", select plain.
 */
#include "catalog/run_mode.h"

RunMode runModeOf(const Text& commandTail) {
  if (commandTail == "/K") return RunMode::clearAll;
  if (commandTail == "/I") return RunMode::help;
  if (commandTail == "/N") return RunMode::askNew;
  if (commandTail == "/E") return RunMode::editExisting;
  return RunMode::plain;
}
