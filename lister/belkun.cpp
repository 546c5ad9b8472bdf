/*
 * Turns the words of a command tail into one action and an exit status. For a listing, the steps
 * hand results on through shared globals: the parameters set options and pattern, the search fills
 * the entry table, and the sort reorders it before the layout reads it. Output errors are asked
 * for once, after the request is done.
 */
#include "lister/belkun.h"

#include <cstring>
#include <new>
#include <optional>

#include "lister/host_directory.h"
#include "lister/host_path_resolver.h"
#include "lister/listing_layout.h"
#include "lister/options.h"
#include "lister/path_completion.h"
#include "lister/sort_entries.h"
#include "lister/standard_output.h"
#include "lister/usage.h"

namespace belkun {

namespace {

void writeListing() {
  writeStandardOutput(formatListing(wideForm ? ListingForm::wideForm : ListingForm::longForm));
}

int listDirectory(const std::vector<std::string>& parameters) {
  try {
    std::optional<char> invalid = readParameters(parameters);
    if (invalid) {
      writeStandardOutput(std::string("Invalid option: ") + *invalid + "\r\n");
      return exitInvalidOption;
    }
    // The search finds a directory only for a path that begins with a drive, ':' and '\', so the
    // pattern is completed before it is used.
    searchPattern = completePath(searchPattern, hostDriveFacts());
    if (std::optional<UnreadableDirectory> unreadable = readDirectory(searchPattern)) {
      writeStandardError("belkun: " + unreadable->hostPath + ": " + std::strerror(unreadable->error) +
                         "\n");
      return exitUnreadableDirectory;
    }
    sortEntries(sortOrder);
    writeListing();
    return exitListed;
  } catch (const std::bad_alloc&) {
    writeStandardOutput("Not enough memory to read the directory\r\n");
    return exitOutOfMemory;
  }
}

}  // namespace

int runBelkun(const std::vector<std::string>& arguments) {
  std::vector<std::string> parameters = splitCommandTail(arguments);
  int status = exitListed;
  switch (requestOf(parameters)) {
    case TailRequest::resolve:
      // requestOf answers resolve only for exactly two words, so parameters[1] exists.
      status = runResolve(parameters[1]);
      break;
    case TailRequest::usage:
      writeStandardOutput(usageText);
      break;
    case TailRequest::version:
      writeStandardOutput(versionText);
      break;
    case TailRequest::listing:
      status = listDirectory(parameters);
      break;
  }
  if (std::optional<int> error = standardOutputError()) {
    writeStandardError(std::string("belkun: standard output: ") + std::strerror(*error) + "\n");
    // An earlier failure keeps its own status: 3 stays 3 even if the write failed too.
    if (status == exitListed) status = exitOutputFailed;
  }
  return status;
}

}  // namespace belkun
