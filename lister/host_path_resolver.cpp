#include "lister/host_path_resolver.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lister/standard_output.h"
#include "names/control_escape.h"
#include "names/directory_reader.h"
#include "names/dos_path.h"
#include "names/host_names.h"

namespace belkun {

namespace {

using dos_names::BeneathStatus;

// The canonical form of an existing `path`, or nothing.
std::optional<std::string> realPath(const std::string& path) {
  // With a null buffer realpath allocates the result with malloc, so it is released with free.
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return std::string(real.get());
}

// The added '/' keeps a sibling with the same beginning out: /a/bc is not inside /a/b.
bool inside(const std::string& path, const std::string& tree) {
  return tree == "/" || path == tree || path.starts_with(tree + "/");
}

Resolution unresolved(int status, std::string cause) {
  return {status, "", std::move(cause), dos_names::BeneathFile(BeneathStatus::missing, 0, -1)};
}

Resolution missing() { return unresolved(exitNoSuchFile, "no such file"); }

Resolution leadsOutside() {
  return unresolved(exitRefused, "leads outside the current directory's tree");
}

bool holdsHiddenComponent(std::string_view hostPath) {
  for (std::size_t start = 0; start < hostPath.size();) {
    std::size_t end = hostPath.find('/', start);
    if (end == std::string_view::npos) end = hostPath.size();
    if (dos_names::isHidden(hostPath.substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

// Where a path from the root enters the tree: the first directory on the way whose real path
// lies in the tree, as a host path relative to the tree, and the index of the component after
// it. The spelling of the way there does not count, so a prefix through a link to the area
// works; a way that never enters the tree, or names nothing before it does, gives nothing, so
// that no answer tells what exists outside.
struct TreeEntry {
  std::string inTree;
  std::size_t next;
};
std::optional<TreeEntry> entryIntoTree(const std::vector<std::string>& components,
                                       const std::string& tree) {
  std::string walked = "/";
  for (std::size_t at = 0;; ++at) {
    if (const std::optional<std::string> real = realPath(walked); real && inside(*real, tree)) {
      const std::size_t treeLength = tree == "/" ? 0 : tree.size();
      return TreeEntry{real->size() > treeLength ? real->substr(treeLength + 1) : "", at};
    }
    if (at == components.size()) return std::nullopt;
    if (components[at] == ".") continue;
    const std::optional<std::string> found =
        dos_names::findHostNameInEitherSpelling(walked, components[at]);
    if (!found) return std::nullopt;
    walked = dos_names::joinHost(walked, *found);
  }
}

// The real path of what `link` points at, a missing end taken as its links write it; none
// when the way to it cannot be read or loops.
std::optional<std::string> pointedAt(const std::string& link) {
  namespace fs = std::filesystem;
  constexpr int kLinksFollowed = 40;  // as the kernel's own limit
  std::error_code error;
  fs::path at = fs::weakly_canonical(fs::absolute(link, error).parent_path(), error) /
                fs::path(link).filename();
  for (int followed = 0; !error && followed < kLinksFollowed; ++followed) {
    if (!fs::is_symlink(fs::symlink_status(at, error))) return at.string();
    const fs::path target = fs::read_symlink(at, error);
    at = fs::weakly_canonical(target.is_absolute() ? target : at.parent_path() / target, error);
  }
  return std::nullopt;
}

bool hasAbsoluteTarget(const std::string& link) {
  std::error_code error;
  return std::filesystem::read_symlink(link, error).is_absolute() && !error;
}

// The opening beneath the tree has the final word on what the walk found.
Resolution openedBeneath(std::string hostPath, const std::string& inTree) {
  dos_names::BeneathFile file = dos_names::openBeneath(AT_FDCWD, inTree);
  switch (file.status()) {
    case BeneathStatus::opened:
      return {exitResolved, std::move(hostPath), "", std::move(file)};
    case BeneathStatus::missing:
    case BeneathStatus::notRegular:
      return missing();
    case BeneathStatus::outside:
    case BeneathStatus::unsupported:
      return unresolved(exitRefused, dos_names::beneathCause(file.status(), file.error()));
    case BeneathStatus::failed:
      break;
  }
  return unresolved(exitNoSuchFile, dos_names::beneathCause(file.status(), file.error()));
}

}  // namespace

Resolution resolveHostPath(std::string_view dosPath) {
  if (!dos_names::isValidDosPath(dosPath)) return missing();
  const dos_names::DosPath split = dos_names::splitDosPath(dosPath);
  for (const std::string& component : split.components) {
    if (component == "..") {
      return unresolved(exitRefused, "a \"..\" component leads out of the tree");
    }
  }
  const std::optional<std::string> tree = realPath(".");
  if (!tree) return missing();
  TreeEntry entry{"", 0};
  if (split.fromRoot) {
    std::optional<TreeEntry> entered = entryIntoTree(split.components, *tree);
    if (!entered) return leadsOutside();
    if (holdsHiddenComponent(entered->inTree)) return missing();
    entry = std::move(*entered);
  }
  std::string path = std::move(entry.inTree);
  for (std::size_t at = entry.next; at < split.components.size(); ++at) {
    const std::string& component = split.components[at];
    if (component == ".") continue;
    const std::optional<std::string> found =
        dos_names::findHostNameInEitherSpelling(path, component);
    if (!found || dos_names::isHidden(*found)) return missing();
    const std::string next = dos_names::joinHost(path, *found);
    struct stat info {};
    if (lstat(next.c_str(), &info) != 0) return missing();
    if (S_ISLNK(info.st_mode)) {
      // A link that leads nowhere is judged by where it points, so that no answer tells
      // whether something exists outside.
      const std::optional<std::string> target = pointedAt(next);
      if (!target) return missing();
      if (!inside(*target, *tree)) {
        return unresolved(exitRefused, "the symbolic link " + next +
                                           " leads outside the current directory's tree");
      }
      if (hasAbsoluteTarget(next)) {
        return unresolved(exitRefused, "the symbolic link " + next +
                                           " has an absolute target, which is not followed");
      }
    }
    const bool last = at + 1 == split.components.size();
    if (stat(next.c_str(), &info) != 0 || (!last && !S_ISDIR(info.st_mode))) return missing();
    path = next;
  }
  return openedBeneath(split.fromRoot ? dos_names::joinHost(*tree, path) : path, path);
}

int runResolve(const std::string& dosPath) {
  Resolution resolution = resolveHostPath(dosPath);
  // The answer is one line for a script to read: a name with a line feed, an escape sequence
  // or another control byte cannot be printed so. --send needs no name.
  if (resolution.status == exitResolved && dos_names::holdsControlBytes(resolution.hostPath)) {
    resolution = unresolved(exitRefused, "its host path holds control characters, which are not "
                                         "printed: use belkun --send");
  }
  if (resolution.status == exitResolved) {
    // A script hands the answer to a command: an uploader's "-rf" must not read as an option.
    const std::string prefix = resolution.hostPath.starts_with('-') ? "./" : "";
    writeStandardOutput(prefix + resolution.hostPath + "\n");
  } else {
    writeStandardError("belkun: " + dosPath + ": " + resolution.cause + "\n");
  }
  return resolution.status;
}

}  // namespace belkun
