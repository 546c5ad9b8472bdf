#pragma once
// Turning the path of the command line into the complete search pattern
// DRIVE:\DIRECTORY\NAME.EXT, against the current drive and directory.
#include <functional>
#include <optional>
#include <string>

namespace belkun {

inline constexpr std::size_t patternLimit = 79;
inline constexpr std::size_t directoryPartLimit = 67;

// What completion needs to know of the file system.
struct DriveFacts {
  char currentDrive = 'C';
  // The current directory of a drive, without drive letter and leading '\', empty for the
  // root; nothing when it cannot be had, which leaves the directory out.
  std::function<std::optional<std::string>(char drive)> currentDirectory;
  // Whether a completed path (C:\WORK\SUB) names a directory.
  std::function<bool(const std::string& path)> isDirectory;
};

// '/' and '\' both separate components, and an empty one inside the path is dropped; letters
// are folded to capitals; "." and ".." are resolved, never above the root. An empty name or extension part becomes "*" or ".*".
// The cuts to 79 characters (67 for the directory part) count the drive and the text
// given, not the components of the current directory written in front of it.
std::string completePath(const std::string& path, const DriveFacts& facts);

}  // namespace belkun
