/*
 * Turns one command line into output and an exit status. A host file call is tested for first and
 * goes to runResolve or runSend; other arguments become a command tail that asks for the usage
 * text, the version text or a listing. The listing steps hand their results on through shared
 * variables such as searchPattern rather than return values, so their order matters.
 */
#include "lister/belkun.h"

#include <cstring>
#include <new>
#include <optional>

#include "lister/file_sender.h"
#include "lister/host_directory.h"
#include "lister/host_path_resolver.h"
#include "lister/listing_layout.h"
#include "lister/options.h"
#include "lister/path_completion.h"
#include "lister/sort_entries.h"
#include "lister/standard_output.h"
#include "lister/usage.h"
#include "names/control_escape.h"

namespace belkun {

namespace {

void writeListing() {
  writeStandardOutput(formatListing(wideForm ? ListingForm::wideForm : ListingForm::longForm));
}

int listDirectory(const std::vector<std::string>& parameters) {
  try {
    std::optional<char> invalid = readParameters(parameters);
    if (invalid) {
      // The rejected byte is escaped, so a control character typed as an option is not sent raw to
      // the output.
      writeStandardOutput("Invalid option: " + dos_names::escapeControlBytes({&*invalid, 1}) +
                          "\r\n");
      return exitInvalidOption;
    }
    // Completed in place before the read, because readDirectory takes the finished pattern.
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

// Told on standard error: standard output is the answer that the caller takes.
int runHostFileCall(const HostFileCall& call) {
  const std::string word = call.request == HostFileRequest::resolve ? "--resolve" : "--send";
  if (!call.path) {
    writeStandardError("belkun: " + word + " takes exactly one path: belkun " + word + " PATH\n");
    return exitInvalidOption;
  }
  return call.request == HostFileRequest::resolve ? runResolve(*call.path) : runSend(*call.path);
}

}  // namespace

int runBelkun(const std::vector<std::string>& arguments) {
  int status = exitListed;
  if (const std::optional<HostFileCall> call = hostFileCallOf(arguments)) {
    status = runHostFileCall(*call);
  } else {
    std::vector<std::string> parameters = splitCommandTail(arguments);
    switch (requestOf(parameters)) {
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
  }
  // Asked last, once every branch has written its output. A write error replaces only exitListed:
  // after an invalid option the message still goes to standard error, but the status stays
  // exitInvalidOption.
  if (std::optional<int> error = standardOutputError()) {
    writeStandardError(std::string("belkun: standard output: ") + std::strerror(*error) + "\n");
    if (status == exitListed) status = exitOutputFailed;
  }
  return status;
}

}  // namespace belkun
