/*
 * Follows a DOS path down the host tree one component at a time, matching each against the names
 * in the directory reached so far. Every symbolic link met must have its real target within the
 * real path of the current directory. The outcome is a status with either a host path or a cause,
 * which the command-line run then prints.
 */
#include "lister/host_path_resolver.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

#include "lister/standard_output.h"
#include "names/dos_path.h"
#include "names/host_names.h"

namespace belkun {

namespace {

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

Resolution missing() { return {exitNoSuchFile, "", "no such file"}; }

}  // namespace

Resolution resolveHostPath(std::string_view dosPath) {
  if (!dos_names::isValidDosPath(dosPath)) return missing();
  const dos_names::DosPath split = dos_names::splitDosPath(dosPath);
  for (const std::string& component : split.components) {
    // Refused before any component is looked up, so a ".." gives this answer even when the names
    // before it do not exist.
    if (component == "..") return {exitRefused, "", "a \"..\" component leads out of the tree"};
  }
  const std::optional<std::string> tree = realPath(".");
  if (!tree) return missing();
  std::string path = split.fromRoot ? "/" : "";
  for (std::size_t at = 0; at < split.components.size(); ++at) {
    const std::string& component = split.components[at];
    if (component == ".") continue;
    const std::optional<std::string> found = dos_names::findHostName(path, component);
    if (!found) return missing();
    const std::string next = dos_names::joinHost(path, *found);
    struct stat info {};
    // lstat describes the link itself; the stat further down follows it to what it names.
    if (lstat(next.c_str(), &info) != 0) return missing();
    if (S_ISLNK(info.st_mode)) {
      const std::optional<std::string> target = realPath(next);
      if (!target) return missing();
      if (!inside(*target, *tree)) {
        return {exitRefused, "",
                "the symbolic link " + next + " leads outside the current directory's tree"};
      }
    }
    const bool last = at + 1 == split.components.size();
    // Each component before the last must be a directory, or there is nothing to search for the
    // next one.
    if (stat(next.c_str(), &info) != 0 || (!last && !S_ISDIR(info.st_mode))) return missing();
    path = next;
  }
  // A relative path made only of "." components leaves path empty, which stands for the current
  // directory.
  return {exitResolved, path.empty() ? "." : path, ""};
}

int runResolve(const std::string& dosPath) {
  const Resolution resolution = resolveHostPath(dosPath);
  if (resolution.status == exitResolved) {
    writeStandardOutput(resolution.hostPath + "\n");
  } else {
    writeStandardError("belkun: " + dosPath + ": " + resolution.cause + "\n");
  }
  return resolution.status;
}

}  // namespace belkun
