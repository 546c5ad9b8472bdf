#pragma once
// The edge to the process's file descriptors: the one write loop of the library, and the
// standard descriptors that a caller may have closed.
#include <string_view>

// Writes every byte of `bytes` to `fd`, retrying after interruptions. Returns 0, ENOSPC for a
// write that stored nothing, or the errno of the failure.
int WriteAll(int fd, std::string_view bytes);

// Opens each of standard input, output and error that is closed on /dev/null, so that no file
// the program opens later takes its number and receives the screen log or a cause line.
void OpenClosedStandardDescriptors();
