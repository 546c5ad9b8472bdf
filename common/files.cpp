#include "common/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "common/descriptors.h"
#include "common/error_code.h"
#include "common/file_names.h"
#include "common/replacement_file.h"

namespace {

constexpr size_t kReadChunk = 65536;
constexpr size_t kWriteChunk = 65536;
constexpr int kCtrlZ = 0x1A;

enum class ChannelMode { free, input, output };

struct ChannelState {
  ChannelMode mode = ChannelMode::free;
  int fd = -1;
  std::string path;  // the named file as resolved on disk
  bool identified = false;
  dev_t device = 0;
  ino_t inode = 0;
  // Input: the bytes read ahead, the next one to deliver, and whether the file has ended.
  std::string buffer;
  size_t position = 0;
  bool dataEnded = false;
  // Output: the bytes not yet written, and the replacement when the mode is replace.
  std::string pending;
  bool replacing = false;
  ReplacementFile replacement;
  // After a failed write, or a failure anywhere while the channel was open, the file may miss
  // bytes: a replacement is then never put in place.
  bool incomplete = false;
};

ChannelState channels[256];

ChannelState& usedChannel(Channel channel, const char* operation) {
  if (channel.number < 1 || channel.number > 255) {
    Raise(ErrorCode::badFileNameOrNumber, operation);
  }
  ChannelState& state = channels[channel.number];
  if (state.mode == ChannelMode::free) Raise(ErrorCode::badFileNameOrNumber, operation);
  return state;
}

ErrorCode writeFailure(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG ? ErrorCode::diskFull
                                                               : ErrorCode::deviceIoError;
}

ErrorCode openForInputFailure(int error) {
  switch (error) {
    case EACCES: case EPERM: case EISDIR: return ErrorCode::pathFileAccessError;
    case ETXTBSY: case EAGAIN: return ErrorCode::permissionDenied;
    case ENOTDIR: return ErrorCode::pathNotFound;
    default: return ErrorCode::fileNotFound;
  }
}

ErrorCode createFailure(int error) {
  switch (error) {
    case EACCES: case EPERM: case EROFS: case EISDIR: return ErrorCode::pathFileAccessError;
    case ETXTBSY: case EAGAIN: return ErrorCode::permissionDenied;
    case ENOENT: case ENOTDIR: return ErrorCode::pathNotFound;
    case ENXIO: case EIO: return ErrorCode::deviceIoError;
    default: return ErrorCode::tooManyFiles;
  }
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

// A file without its owner's write bit plays the part of a DOS read-only file.
bool readOnly(const struct stat& info) { return S_ISREG(info.st_mode) && !(info.st_mode & S_IWUSR); }

// Opens without waiting for the other end of a pipe, then reads and writes in blocking mode.
int openPlainly(const std::string& path, int flags) {
  int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

void refill(ChannelState& state) {
  if (state.dataEnded) return;
  state.buffer.resize(kReadChunk);
  ssize_t n;
  do {
    n = read(state.fd, state.buffer.data(), kReadChunk);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    state.buffer.clear();
    state.position = 0;
    Raise(ErrorCode::deviceIoError, "ReadLine");
  }
  state.buffer.resize(static_cast<size_t>(n));
  state.position = 0;
  if (n == 0) state.dataEnded = true;
}

// The next byte to deliver, or -1 at the end of the data (end of file or a Ctrl-Z).
int peekByte(ChannelState& state) {
  if (state.position == state.buffer.size()) refill(state);
  if (state.position == state.buffer.size()) return -1;
  int byte = static_cast<unsigned char>(state.buffer[state.position]);
  if (byte == kCtrlZ) {
    state.dataEnded = true;
    return -1;
  }
  return byte;
}

bool ordinaryByte(char byte) {
  return byte != '\r' && byte != '\n' && byte != '\0' && byte != static_cast<char>(kCtrlZ);
}

// Writes the pending bytes; a failure loses them.
int flushPending(ChannelState& state) {
  int failure = WriteAll(state.fd, state.pending);
  state.pending.clear();
  return failure;
}

// Frees the channel whatever happens; returns the errno of the first failure, or 0.
int closeChannel(ChannelState& state) {
  int failure = 0;
  if (state.mode == ChannelMode::output) {
    failure = flushPending(state);
    if (state.replacing) {
      if (state.incomplete || failure != 0) {
        AbandonReplacement(state.replacement);
      } else {
        failure = CommitReplacement(state.replacement);
      }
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

void openForInput(const ResolvedName& resolved, ChannelState& state) {
  if (resolved.status == NameStatus::missingFile) Raise(ErrorCode::fileNotFound, "OpenFile");
  struct stat info {};
  if (stat(resolved.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    Raise(ErrorCode::pathFileAccessError, "OpenFile");
  }
  int fd = openPlainly(resolved.path, O_RDONLY);
  if (fd < 0) Raise(openForInputFailure(errno), "OpenFile");
  state.mode = ChannelMode::input;
  state.fd = fd;
  if (fstat(fd, &info) == 0) identify(state, info);
}

void openForOutput(const ResolvedName& resolved, FileMode mode, ChannelState& state) {
  struct stat info {};
  bool exists = resolved.status == NameStatus::found && stat(resolved.path.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) Raise(ErrorCode::pathFileAccessError, "OpenFile");
  if (isOpenOnAChannel(resolved.path, exists ? &info : nullptr)) {
    Raise(ErrorCode::fileAlreadyOpen, "OpenFile");
  }
  if (exists && readOnly(info)) Raise(ErrorCode::pathFileAccessError, "OpenFile");

  // A device or pipe cannot be replaced; it is written directly.
  if (mode == FileMode::replace && (!exists || S_ISREG(info.st_mode))) {
    int failure = CreateReplacement(resolved.path, state.replacement);
    if (failure != 0) Raise(createFailure(failure), "OpenFile");
    state.replacing = true;
    state.fd = state.replacement.fd;
  } else {
    state.fd = openPlainly(resolved.path, O_WRONLY | O_CREAT | O_TRUNC);
    if (state.fd < 0) Raise(createFailure(errno), "OpenFile");
    if (!exists) fstat(state.fd, &info);
    exists = true;
  }
  state.mode = ChannelMode::output;
  if (exists) identify(state, info);
}

}  // namespace

void OpenFile(const Text& name, Channel channel, FileMode mode) {
  if (channel.number < 1 || channel.number > 255 || name.empty()) {
    Raise(ErrorCode::badFileNameOrNumber, "OpenFile");
  }
  if (!ValidFileName(name)) Raise(ErrorCode::badFileName, "OpenFile");
  ChannelState& state = channels[channel.number];
  if (state.mode != ChannelMode::free) Raise(ErrorCode::fileAlreadyOpen, "OpenFile");

  ResolvedName resolved = ResolveName(name);
  if (resolved.status == NameStatus::missingDirectory) Raise(ErrorCode::pathNotFound, "OpenFile");
  ChannelState opened;
  opened.path = resolved.path;
  if (mode == FileMode::input) {
    openForInput(resolved, opened);
  } else {
    openForOutput(resolved, mode, opened);
  }
  state = std::move(opened);
}

void CloseFiles() {
  int failure = 0;
  for (ChannelState& state : channels) {
    int closing = closeChannel(state);
    if (failure == 0) failure = closing;
  }
  if (failure != 0) Raise(writeFailure(failure), "CloseFiles");
}

void CloseFiles(std::initializer_list<Channel> list) {
  for (Channel channel : list) {
    if (channel.number < 1 || channel.number > 255) {
      Raise(ErrorCode::badFileNameOrNumber, "CloseFiles");
    }
  }
  int failure = 0;
  for (Channel channel : list) {
    int closing = closeChannel(channels[channel.number]);
    if (failure == 0) failure = closing;
  }
  if (failure != 0) Raise(writeFailure(failure), "CloseFiles");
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
  if (state.mode != ChannelMode::input) Raise(ErrorCode::badFileMode, "AtEndOfFile");
  return peekByte(state) < 0;
}

Text ReadLine(Channel channel) {
  ChannelState& state = usedChannel(channel, "ReadLine");
  if (state.mode != ChannelMode::input) Raise(ErrorCode::inputPastEndOfFile, "ReadLine");
  if (peekByte(state) < 0) Raise(ErrorCode::inputPastEndOfFile, "ReadLine");
  Text line;
  // A CR ends the line unless it follows an LF of the line itself.
  bool afterLineFeed = false;
  for (int byte = peekByte(state); byte >= 0; byte = peekByte(state)) {
    if (byte == '\r' && !afterLineFeed) {
      ++state.position;
      if (peekByte(state) == '\n') ++state.position;
      return line;
    }
    if (byte == 0) {
      ++state.position;
      continue;
    }
    // A line longer than a text can hold goes on as the next line: no byte is lost.
    size_t room = static_cast<size_t>(kMaxTextLength) - line.size();
    if (room == 0) return line;
    if (byte == '\n') {
      line += '\n';
      ++state.position;
      afterLineFeed = true;
      continue;
    }
    // Ordinary bytes are taken as a run.
    size_t end = state.position + 1;
    while (end < state.buffer.size() && end - state.position < room &&
           ordinaryByte(state.buffer[end])) {
      ++end;
    }
    line.append(state.buffer, state.position, end - state.position);
    state.position = end;
    afterLineFeed = false;
  }
  return line;
}

void ChannelWrite(Channel channel, const Text& bytes) {
  ChannelState& state = usedChannel(channel, "PrintStatement");
  if (state.mode != ChannelMode::output) Raise(ErrorCode::badFileMode, "PrintStatement");
  state.pending += bytes;
  if (state.pending.size() < kWriteChunk) return;
  int failure = flushPending(state);
  if (failure == 0) return;
  state.incomplete = true;
  Raise(writeFailure(failure), "PrintStatement");
}

void DeleteFiles(const Text& pattern) {
  if (pattern.empty()) Raise(ErrorCode::badFileNameOrNumber, "DeleteFiles");
  Text plain = pattern;
  for (char& byte : plain) {
    if (byte == '*' || byte == '?') byte = 'X';
  }
  if (!ValidFileName(plain)) Raise(ErrorCode::badFileName, "DeleteFiles");
  ResolvedName resolved = ResolveName(pattern);
  if (resolved.status == NameStatus::missingDirectory) {
    Raise(ErrorCode::pathNotFound, "DeleteFiles");
  }

  std::vector<std::string> matches;
  if (plain != pattern) {
    std::string directory = resolved.directory.empty() ? "." : resolved.directory;
    for (const std::string& entry : ListDirectory(directory)) {
      if (MatchesPattern(entry, resolved.last)) {
        matches.push_back(resolved.directory.empty() ? entry : directory + "/" + entry);
      }
    }
  } else if (resolved.status == NameStatus::found) {
    matches.push_back(resolved.path);
  }

  std::vector<std::string> files;
  for (const std::string& path : matches) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (isOpenOnAChannel(path, &info)) Raise(ErrorCode::fileAlreadyOpen, "DeleteFiles");
    if (readOnly(info)) Raise(ErrorCode::pathFileAccessError, "DeleteFiles");
    files.push_back(path);
  }
  if (files.empty()) Raise(ErrorCode::fileNotFound, "DeleteFiles");
  for (const std::string& path : files) {
    if (unlink(path.c_str()) == 0 || errno == ENOENT) continue;
    bool denied = errno == EACCES || errno == EPERM || errno == EROFS;
    Raise(denied ? ErrorCode::pathFileAccessError : ErrorCode::deviceIoError, "DeleteFiles");
  }
}

bool FileExists(const Text& name) {
  return ValidFileName(name) && ResolveName(name).status == NameStatus::found;
}
