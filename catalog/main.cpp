#include "catalog/kolvar.h"
#include "common/heap_pages.h"

int main(int argc, char* argv[]) {
  // A run may hold an old catalogue and an archive of a hundred thousand lines.
  PutHeapInLargePages();
  return runKolvar(argc, argv);
}
