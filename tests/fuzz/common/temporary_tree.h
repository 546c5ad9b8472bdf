#pragma once
// A small tree of directories and files for a fuzz target that looks names up on disk: made
// once under /tmp and removed when the fuzzer exits. It is the current directory only while an
// input is tried, so that the fuzzer still finds its corpus by relative names.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace fuzz_tree {

struct TreeFile {
  const char* path;  // relative to the tree
  mode_t mode;
};

inline std::string& treeRoot() {
  static std::string root;
  return root;
}

// Makes the directories, then the files (each a two-line shell script), under a fresh
// directory named after `prefix`; returns its path.
inline std::string MakeTree(const char* prefix, std::initializer_list<const char*> directories,
                            std::initializer_list<TreeFile> files) {
  std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  treeRoot() = pattern;
  std::atexit([] { std::filesystem::remove_all(treeRoot()); });
  for (const char* directory : directories) mkdir((pattern + "/" + directory).c_str(), 0755);
  for (const TreeFile& file : files) {
    std::string path = pattern + "/" + file.path;
    FILE* stream = std::fopen(path.c_str(), "wb");
    if (stream == nullptr) std::abort();
    std::fputs("#!/bin/sh\nexit 0\n", stream);
    std::fclose(stream);
    chmod(path.c_str(), file.mode);
  }
  return pattern;
}

// Makes the tree the current directory for as long as it lives.
class InsideTree {
 public:
  InsideTree() : previous_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (previous_ < 0 || chdir(treeRoot().c_str()) != 0) std::abort();
  }
  ~InsideTree() {
    if (fchdir(previous_) != 0) std::abort();
    close(previous_);
  }
  InsideTree(const InsideTree&) = delete;
  InsideTree& operator=(const InsideTree&) = delete;

 private:
  int previous_;
};

}  // namespace fuzz_tree
