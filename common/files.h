#pragma once
// Channels onto text files and the directory-entry operations.
// File names are DOS-style: case-insensitive, '\' or '/' between components; an existing file
// is found whatever the letter case of its name on disk.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "common/replacement_file.h"
#include "text.h"

// A channel number 1 to 255 naming an open file.
struct Channel {
  int number;
};

enum class FileMode {
  input,
  // Input of a file that only these programs write and read (ZORB#.OLD): only a regular file,
  // also through a symbolic link; anything else is refused (75) with what it is
  // (common/host_files.h). A Ctrl-Z is dropped as a NUL is, and the data goes on.
  ownFileInput,
  // Like ownFileInput, but a Ctrl-Z stays in its line (ZORB#.DAT as kolvar reads it, which
  // mends a text that holds one).
  ownCatalogueInput,
  // Input of a working file of a run (ZORB#.TMP, BBSZORB.QAL): only a regular file with one
  // link, opened without following a symbolic link or waiting on a FIFO; anything else is
  // refused (75) with what it is (common/host_files.h).
  workingFileInput,
  // The named file is made or emptied, only as a regular file with one link: a symbolic link,
  // a FIFO, a device or a second link of that name is refused (75), so that nothing is written
  // into the file it leads to and no run waits.
  output,
  // Like output, but the bytes go to a temporary file in the same directory, which is flushed
  // to disk and renamed over the named file only when CloseFiles closes the channel without a
  // failure and no write to it has failed. Until then, and whenever the program dies, the named
  // file stays as it was. A device (/dev/full) is written directly, as with output. A symbolic
  // link stays: the file it leads to is replaced, its temporary file made beside it.
  replace,
  // Like replace, but only over a regular file (or one a symbolic link leads to): a device, a
  // FIFO, a directory or a link that leads to no file at the name is refused (75) with what it
  // is, and nothing is written (ZORB#.DAT and ZORB#.OLD, whose texts a device would swallow).
  ownFileReplace,
};

// Input is read from a file, a pipe or /dev/null; any other device is refused (57).
void OpenFile(const Text& name, Channel channel, FileMode mode);
// Opens `name` on `channel` as FileMode::replace opens a regular file, for a file that only one
// `mayReplace` accepts may give way to: the file at the name (a link's target) is asked before a
// byte is written, and again as it leaves, in the rename that puts the new file in its place
// (common/replacement_file.h). One it refuses stays as it was: 75 at the open, or at the close
// that would have made the rename, with a cause that names it as not `replaceable` ("a list or
// an empty file"). Anything but a regular file is refused alike, never written directly.
void OpenCheckedReplacement(const Text& name, Channel channel, const MayReplace& mayReplace,
                            const Text& replaceable);
// Closes the listed channels, or all of them; buffered output is written (short write: 61).
void CloseFiles();
void CloseFiles(std::initializer_list<Channel> channels);
// For the fatal error report: closes every channel, writing what it can, raising nothing.
void CloseFilesQuietly();
// After a failure that abandoned a step: the replacements open now are incomplete, so closing
// them leaves their named files as they were.
void AbandonReplacements();
bool AtEndOfFile(Channel channel);
// The next line without its line end, by the rule of common/line_reader.h.
Text ReadLine(Channel channel);
// Every line of the file `name`, read on `channel` in `mode` and closed again (raises as
// OpenFile and ReadLine do).
std::vector<Text> ReadAllLines(const Text& name, Channel channel,
                               FileMode mode = FileMode::input);
// Appends the pieces to an output channel (52 not open, 54 open for input). Used by
// PrintStatement.
void ChannelWrite(Channel channel, std::initializer_list<std::string_view> pieces);
// Deletes every file matching `pattern` ("*" and "?" allowed in the last component);
// directories and devices never match.
void DeleteFiles(const Text& pattern);
// Removes the temporary files that runs killed while replacing `name` left beside it (or
// beside the file its symbolic link leads to): those of this user whose process no longer
// exists, so the temporary file of a run at work stays even without a lock. Raises only for a
// bad name.
void RemoveLeftoverReplacements(const Text& name);
// True when a file or directory of that name exists (any letter case).
bool FileExists(const Text& name);
