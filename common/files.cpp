#include "common/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "common/descriptors.h"
#include "common/error_code.h"
#include "common/file_names.h"
#include "common/host_files.h"
#include "common/line_reader.h"
#include "common/replacement_file.h"

namespace {

constexpr size_t kWriteChunk = 65536;

enum class ChannelMode { free, input, output };

struct ChannelState {
  ChannelMode mode = ChannelMode::free;
  int fd = -1;
  Text name;         // the named file as the program gave it, for causes
  std::string path;  // the named file as resolved on disk
  bool identified = false;
  dev_t device = 0;
  ino_t inode = 0;
  // Input: its lines.
  std::optional<LineReader> lines;
  // Output: the bytes not yet written, and the replacement when the mode is replace.
  std::string pending;
  bool replacing = false;
  ReplacementFile replacement;
  // What a file that the replacement may take the place of is, for the cause of a refusal.
  Text replaceable;
  // After a failed write, or a failure anywhere while the channel was open, the file may miss
  // bytes: a replacement is then never put in place.
  bool incomplete = false;
};

ChannelState channels[256];

std::string channelCause(Channel channel, const char* what) {
  return "channel " + std::to_string(channel.number) + " " + what;
}

void checkChannelNumber(Channel channel, const char* operation) {
  if (channel.number < 1 || channel.number > 255) {
    Raise(ErrorCode::badFileNameOrNumber, operation,
          channelCause(channel, "is not a channel number (1 to 255)"));
  }
}

ChannelState& usedChannel(Channel channel, const char* operation) {
  checkChannelNumber(channel, operation);
  ChannelState& state = channels[channel.number];
  if (state.mode == ChannelMode::free) {
    Raise(ErrorCode::badFileNameOrNumber, operation, channelCause(channel, "is not open"));
  }
  return state;
}

// Raises 52 for an empty name and 64 for one that no file can have.
void checkFileName(const Text& name, const Text& plain, const char* operation) {
  if (name.empty()) Raise(ErrorCode::badFileNameOrNumber, operation, "empty file name");
  if (!ValidFileName(plain)) {
    Raise(ErrorCode::badFileName, operation, name + ": not a valid file name");
  }
}

// Why a directory in `name` is missing, as the lookup found it (a file in its place, say).
[[noreturn]] void raiseMissingDirectory(const Text& name, const ResolvedName& resolved,
                                        const char* operation) {
  Raise(ErrorCode::pathNotFound, operation, SystemCause(name, resolved.error));
}

bool isOpenOnAChannel(const std::string& path, const struct stat* info) {
  for (const ChannelState& state : channels) {
    if (state.mode == ChannelMode::free) continue;
    if (state.path == path) return true;
    if (info != nullptr && state.identified && state.device == info->st_dev &&
        state.inode == info->st_ino) {
      return true;
    }
  }
  return false;
}

// The bytes of an input channel as its line reader asks for them.
LineReader::Source readerOf(int fd, const Text& name) {
  return [fd, name](char* into, size_t room) {
    ssize_t n;
    do {
      n = read(fd, into, room);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      int error = errno;
      Raise(ErrorCode::deviceIoError, "ReadLine", SystemCause(name, error));
    }
    return static_cast<size_t>(n);
  };
}

// Writes the pending bytes; a failure loses them.
int flushPending(ChannelState& state) {
  int failure = WriteAll(state.fd, state.pending);
  state.pending.clear();
  return failure;
}

// The cause of a replacement refused as the file at its name left it.
std::string swappedCause(const Text& name, const Text& replaceable) {
  return name + ": swapped while the new file was written: what stood there then is not " +
         replaceable + "; it stays as it was and nothing is written";
}

// The first failure among the channels closed: its errno and the file's name.
struct CloseFailure {
  int error = 0;
  Text name;
  Text replaceable;

  void note(int closing, const Text& file, const Text& fileReplaceable) {
    if (error != 0 || closing == 0) return;
    error = closing;
    name = file;
    replaceable = fileReplaceable;
  }
  void raiseIfAny() const {
    if (error == kNotReplaceable) {
      Raise(ErrorCode::pathFileAccessError, "CloseFiles", swappedCause(name, replaceable));
    }
    if (error != 0) Raise(WriteFailure(error), "CloseFiles", SystemCause(name, error));
  }
};

// Frees the channel whatever happens; returns the errno of the first failure, or 0.
int closeChannel(ChannelState& state) {
  int failure = 0;
  if (state.mode == ChannelMode::output) {
    failure = flushPending(state);
    if (state.replacing) {
      // An incomplete replacement goes with the channel's state below.
      if (!state.incomplete && failure == 0) failure = state.replacement.commit();
    } else if (close(state.fd) != 0 && failure == 0) {
      failure = errno;
    }
  } else if (state.mode == ChannelMode::input) {
    close(state.fd);
  }
  state = ChannelState();
  return failure;
}

// The file on disk behind the channel, so that another name for it is known to be open.
void identify(ChannelState& state, const struct stat& info) {
  state.identified = true;
  state.device = info.st_dev;
  state.inode = info.st_ino;
}

// Opens the file that `resolved` found; a directory is refused before it is opened, as one
// that may not be read would otherwise say "Permission denied".
int openResolved(const ResolvedName& resolved, const Text& name) {
  if (resolved.status == NameStatus::missingDirectory) {
    raiseMissingDirectory(name, resolved, "OpenFile");
  }
  if (resolved.status == NameStatus::missingFile) {
    Raise(ErrorCode::fileNotFound, "OpenFile", SystemCause(name, resolved.error));
  }
  struct stat info {};
  if (stat(resolved.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    Raise(ErrorCode::pathFileAccessError, "OpenFile", SystemCause(name, EISDIR));
  }
  int fd = OpenPlainly(resolved.path, O_RDONLY);
  if (fd < 0) {
    int error = errno;
    Raise(OpenForInputFailure(error), "OpenFile", SystemCause(name, error));
  }
  return fd;
}

// A working file, found as any input is: only a regular file with one link.
void openWorkingFileForInput(const Text& name, ChannelState& state) {
  ResolvedName resolved = FirstTriedName(name);
  OwnFileOpening opening = OpenOwnFile(resolved.path, name, O_RDONLY);
  if (opening.fd < 0 && opening.error == ENOENT) {
    resolved = ResolveName(name);
    if (resolved.status == NameStatus::missingDirectory) {
      raiseMissingDirectory(name, resolved, "OpenFile");
    }
    if (resolved.status == NameStatus::missingFile) {
      Raise(ErrorCode::fileNotFound, "OpenFile", SystemCause(name, resolved.error));
    }
    opening = OpenOwnFile(resolved.path, name, O_RDONLY);
  }
  if (opening.fd < 0) {
    Raise(opening.error == 0 ? ErrorCode::pathFileAccessError : OpenForInputFailure(opening.error),
          "OpenFile", opening.cause);
  }
  state.path = resolved.path;
  state.mode = ChannelMode::input;
  state.fd = opening.fd;
  state.lines.emplace(readerOf(opening.fd, state.name), CtrlZ::endsTheData);
  identify(state, opening.info);
}

// Which files an input channel takes.
enum class InputKind { fileOrPipe, regularFile };

// A file that opens by the name in capitals is the one the lookup finds: the scan reads its
// listing file so, without the lookup's calls, once a directory.
void openForInput(const Text& name, CtrlZ ctrlZ, InputKind kind, ChannelState& state) {
  ResolvedName resolved = FirstTriedName(name);
  int fd = OpenPlainly(resolved.path, O_RDONLY);
  if (fd < 0) {
    resolved = ResolveName(name);
    fd = openResolved(resolved, name);
  }
  state.path = resolved.path;
  struct stat info {};
  const bool statted = fstat(fd, &info) == 0;
  if (statted && kind == InputKind::regularFile && !S_ISREG(info.st_mode)) {
    close(fd);
    Raise(ErrorCode::pathFileAccessError, "OpenFile", NoRegularFileCause(info, name));
  }
  if (statted && (S_ISDIR(info.st_mode) || !EndsSomeTime(info))) {
    close(fd);
    if (S_ISDIR(info.st_mode)) {
      Raise(ErrorCode::pathFileAccessError, "OpenFile", SystemCause(name, EISDIR));
    }
    Raise(ErrorCode::deviceIoError, "OpenFile", name + ": a device, not a file");
  }
  state.mode = ChannelMode::input;
  state.fd = fd;
  state.lines.emplace(readerOf(fd, state.name), ctrlZ);
  identify(state, info);
}

// Makes or empties the file of that name itself, opened before it is emptied, so that what
// it is decides first: never a file a link leads to, a FIFO or another name of a file.
void openOwnOutput(const ResolvedName& resolved, ChannelState& state) {
  OwnFileOpening opening = OpenOwnFile(resolved.path, state.name, O_WRONLY | O_CREAT);
  struct stat entry {};
  // A read-only file says so, for an account that the open refused as for root.
  if (opening.error == EACCES && lstat(resolved.path.c_str(), &entry) == 0 && IsReadOnly(entry)) {
    Raise(ErrorCode::pathFileAccessError, "OpenFile", state.name + ": read-only file");
  }
  if (opening.fd < 0) {
    Raise(opening.error == 0 ? ErrorCode::pathFileAccessError : CreateFailure(opening.error),
          "OpenFile", opening.cause);
  }
  const auto refuse = [&](ErrorCode code, const std::string& cause) {
    close(opening.fd);
    Raise(code, "OpenFile", cause);
  };
  if (isOpenOnAChannel(resolved.path, &opening.info)) {
    refuse(ErrorCode::fileAlreadyOpen, state.name + ": already open on a channel");
  }
  if (IsReadOnly(opening.info)) {
    refuse(ErrorCode::pathFileAccessError, state.name + ": read-only file");
  }
  if (opening.info.st_size > 0 && ftruncate(opening.fd, 0) != 0) {
    const int error = errno;
    refuse(CreateFailure(error), SystemCause(state.name, error));
  }
  state.fd = opening.fd;
  state.mode = ChannelMode::output;
  identify(state, opening.info);
}

void openForOutput(const ResolvedName& resolved, FileMode mode, const MayReplace& mayReplace,
                   ChannelState& state) {
  if (mode == FileMode::output) return openOwnOutput(resolved, state);
  const bool onlyOverAFile = mode == FileMode::ownFileReplace;
  if (onlyOverAFile) {
    const std::string refusal = DataFileRefusal(resolved.path, state.name);
    if (!refusal.empty()) Raise(ErrorCode::pathFileAccessError, "OpenFile", refusal);
  }
  struct stat info {};
  bool exists = resolved.status == NameStatus::found && stat(resolved.path.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) {
    Raise(ErrorCode::pathFileAccessError, "OpenFile", SystemCause(state.name, EISDIR));
  }
  if (isOpenOnAChannel(resolved.path, exists ? &info : nullptr)) {
    Raise(ErrorCode::fileAlreadyOpen, "OpenFile", state.name + ": already open on a channel");
  }
  if (exists && IsReadOnly(info)) {
    Raise(ErrorCode::pathFileAccessError, "OpenFile", state.name + ": read-only file");
  }

  // A device or pipe cannot be replaced; it is written directly, unless only some files may
  // be replaced, which it is not: the replacement then refuses what stands there.
  if (onlyOverAFile || mayReplace || !exists || S_ISREG(info.st_mode)) {
    int failure = CreateReplacement(resolved.path, mayReplace, state.replacement);
    if (failure == kNotReplaceable) {
      Raise(ErrorCode::pathFileAccessError, "OpenFile",
            state.name + ": changed since it was checked: what stands there now is not " +
                state.replaceable + "; it stays as it was and nothing is written");
    }
    if (failure != 0) Raise(CreateFailure(failure), "OpenFile", SystemCause(state.name, failure));
    state.replacing = true;
    state.fd = state.replacement.fd();
  } else {
    state.fd = OpenPlainly(resolved.path, O_WRONLY | O_CREAT | O_TRUNC);
    if (state.fd < 0) {
      int error = errno;
      Raise(CreateFailure(error), "OpenFile", SystemCause(state.name, error));
    }
    if (!exists) fstat(state.fd, &info);
    exists = true;
  }
  state.mode = ChannelMode::output;
  if (exists) identify(state, info);
}

// The channel `channel`, still free, checked with the name for OpenFile.
ChannelState& channelToOpen(const Text& name, Channel channel) {
  checkChannelNumber(channel, "OpenFile");
  checkFileName(name, name, "OpenFile");
  ChannelState& state = channels[channel.number];
  if (state.mode != ChannelMode::free) {
    Raise(ErrorCode::fileAlreadyOpen, "OpenFile", channelCause(channel, "is already open"));
  }
  return state;
}

void openOutput(FileMode mode, const MayReplace& mayReplace, ChannelState& opened) {
  ResolvedName resolved = ResolveName(opened.name);
  if (resolved.status == NameStatus::missingDirectory) {
    raiseMissingDirectory(opened.name, resolved, "OpenFile");
  }
  opened.path = resolved.path;
  openForOutput(resolved, mode, mayReplace, opened);
}

// Closes `state`, noting its failure in `failure`.
void closeNoting(ChannelState& state, CloseFailure& failure) {
  const Text name = state.name;
  const Text replaceable = state.replaceable;
  failure.note(closeChannel(state), name, replaceable);
}

}  // namespace

void OpenFile(const Text& name, Channel channel, FileMode mode) {
  ChannelState& state = channelToOpen(name, channel);
  ChannelState opened;
  opened.name = name;
  if (mode == FileMode::workingFileInput) {
    openWorkingFileForInput(name, opened);
  } else if (mode == FileMode::input) {
    openForInput(name, CtrlZ::endsTheData, InputKind::fileOrPipe, opened);
  } else if (mode == FileMode::ownFileInput || mode == FileMode::ownCatalogueInput) {
    openForInput(name, mode == FileMode::ownFileInput ? CtrlZ::dropped : CtrlZ::kept,
                 InputKind::regularFile, opened);
  } else {
    openOutput(mode, nullptr, opened);
  }
  state = std::move(opened);
}

void OpenCheckedReplacement(const Text& name, Channel channel, const MayReplace& mayReplace,
                            const Text& replaceable) {
  ChannelState& state = channelToOpen(name, channel);
  ChannelState opened;
  opened.name = name;
  opened.replaceable = replaceable;
  openOutput(FileMode::replace, mayReplace, opened);
  state = std::move(opened);
}

void CloseFiles() {
  CloseFailure failure;
  for (ChannelState& state : channels) closeNoting(state, failure);
  failure.raiseIfAny();
}

void CloseFiles(std::initializer_list<Channel> list) {
  for (Channel channel : list) checkChannelNumber(channel, "CloseFiles");
  CloseFailure failure;
  for (Channel channel : list) closeNoting(channels[channel.number], failure);
  failure.raiseIfAny();
}

void CloseFilesQuietly() {
  for (ChannelState& state : channels) closeChannel(state);
}

void AbandonReplacements() {
  for (ChannelState& state : channels) {
    if (state.replacing) state.incomplete = true;
  }
}

bool AtEndOfFile(Channel channel) {
  ChannelState& state = usedChannel(channel, "AtEndOfFile");
  if (state.mode != ChannelMode::input) {
    Raise(ErrorCode::badFileMode, "AtEndOfFile", state.name + ": open for output");
  }
  return state.lines->atEnd();
}

Text ReadLine(Channel channel) {
  ChannelState& state = usedChannel(channel, "ReadLine");
  if (state.mode != ChannelMode::input) {
    Raise(ErrorCode::inputPastEndOfFile, "ReadLine", state.name + ": open for output");
  }
  if (state.lines->atEnd()) {
    Raise(ErrorCode::inputPastEndOfFile, "ReadLine", state.name + ": no line left to read");
  }
  return state.lines->next();
}

std::vector<Text> ReadAllLines(const Text& name, Channel channel, FileMode mode) {
  OpenFile(name, channel, mode);
  std::vector<Text> lines;
  while (!AtEndOfFile(channel)) lines.push_back(ReadLine(channel));
  CloseFiles({channel});
  return lines;
}

void ChannelWrite(Channel channel, std::initializer_list<std::string_view> pieces) {
  ChannelState& state = usedChannel(channel, "PrintStatement");
  if (state.mode != ChannelMode::output) {
    Raise(ErrorCode::badFileMode, "PrintStatement", state.name + ": open for input");
  }
  for (std::string_view piece : pieces) state.pending += piece;
  if (state.pending.size() < kWriteChunk) return;
  int failure = flushPending(state);
  if (failure == 0) return;
  state.incomplete = true;
  Raise(WriteFailure(failure), "PrintStatement", SystemCause(state.name, failure));
}

void DeleteFiles(const Text& pattern) {
  Text plain = pattern;
  for (char& byte : plain) {
    if (byte == '*' || byte == '?') byte = 'X';
  }
  checkFileName(pattern, plain, "DeleteFiles");

  std::vector<PatternMatch> files;
  // Only a plain file of the match is deleted, and none while one is open or read-only.
  auto keepFile = [&files](const PatternMatch& match, const struct stat& info) {
    if (!S_ISREG(info.st_mode)) return;
    if (isOpenOnAChannel(match.path, &info)) {
      Raise(ErrorCode::fileAlreadyOpen, "DeleteFiles", match.name + ": open on a channel");
    }
    if (IsReadOnly(info)) {
      Raise(ErrorCode::pathFileAccessError, "DeleteFiles", match.name + ": read-only file");
    }
    files.push_back(match);
  };
  // A file there by the name in capitals is the one the lookup finds (the scan deletes its
  // listing file so, once a directory).
  struct stat info {};
  std::string first = FirstTriedName(pattern).path;
  if (plain == pattern && stat(first.c_str(), &info) == 0) {
    keepFile({first, pattern}, info);
  } else {
    ResolvedName resolved = ResolveName(pattern);
    if (resolved.status == NameStatus::missingDirectory) {
      raiseMissingDirectory(pattern, resolved, "DeleteFiles");
    }
    std::vector<PatternMatch> matches;
    if (plain != pattern) {
      matches = EntriesMatching(pattern, resolved);
    } else if (resolved.status == NameStatus::found) {
      matches.push_back({resolved.path, pattern});
    }
    for (const PatternMatch& match : matches) {
      if (stat(match.path.c_str(), &info) == 0) keepFile(match, info);
    }
  }
  if (files.empty()) Raise(ErrorCode::fileNotFound, "DeleteFiles", SystemCause(pattern, ENOENT));
  for (const PatternMatch& file : files) {
    if (unlink(file.path.c_str()) == 0 || errno == ENOENT) continue;
    int error = errno;
    bool denied = error == EACCES || error == EPERM || error == EROFS;
    Raise(denied ? ErrorCode::pathFileAccessError : ErrorCode::deviceIoError, "DeleteFiles",
          SystemCause(file.name, error));
  }
}

void RemoveLeftoverReplacements(const Text& name) {
  checkFileName(name, name, "RemoveLeftoverReplacements");
  ResolvedName resolved = ResolveName(name);
  if (resolved.status != NameStatus::missingDirectory) RemoveLeftovers(resolved.path);
}

bool FileExists(const Text& name) {
  return ValidFileName(name) && ResolveName(name).status == NameStatus::found;
}
