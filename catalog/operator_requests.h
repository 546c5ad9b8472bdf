#pragma once
// What an operator asks of kolvar beside a run: its usage, its version, or the check of
// ZORB.CNF. Answered on standard output before any console or file is touched.
#include <optional>

enum class OperatorRequest { usage, version, check };

// The request when the arguments are exactly one of "--help", "-h", "/?", "--version" or
// "--check", as typed (no case folding, nothing before or after); otherwise a run.
std::optional<OperatorRequest> operatorRequest(int argc, const char* const argv[]);

// Answers `request`; returns the exit status (for the check 1 when ZORB.CNF has a problem or
// cannot be read).
int answerOperatorRequest(OperatorRequest request);
