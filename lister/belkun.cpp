#include "lister/belkun.h"

#include <new>
#include <optional>

#include "lister/host_directory.h"
#include "lister/listing_layout.h"
#include "lister/options.h"
#include "lister/path_completion.h"
#include "lister/sort_entries.h"
#include "lister/standard_output.h"

namespace belkun {

namespace {

void writeListing() { writeStandardOutput(formatListing(wideForm)); }

}  // namespace

int runBelkun(const std::vector<std::string>& arguments) {
  try {
    std::optional<char> invalid = readParameters(splitCommandTail(arguments));
    if (invalid) {
      writeStandardOutput(std::string("Invalid option: ") + *invalid + "\r\n");
      return exitInvalidOption;
    }
    searchPattern = completePath(searchPattern, hostDriveFacts());
    readDirectory(searchPattern);
    sortEntries(sortOrder);
    writeListing();
    return exitListed;
  } catch (const std::bad_alloc&) {
    writeStandardOutput("Not enough memory to read the directory\r\n");
    return exitOutOfMemory;
  }
}

}  // namespace belkun
