#include "common/heap_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

// The largest threshold for blocks of their own that the allocator takes.
constexpr std::size_t kHeapStep = std::size_t{32} << 20;
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

}  // namespace

void PutHeapInLargePages() {
  // Every block below the step comes from the heap, which grows by the step at a time and
  // keeps what is freed, so the range advised below is the one the run uses.
  mallopt(M_TOP_PAD, kHeapStep);
  mallopt(M_TRIM_THRESHOLD, 2 * kHeapStep);
  mallopt(M_MMAP_THRESHOLD, kHeapStep);
  const auto start = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // A block larger than what is left at the heap's top makes it grow now (volatile, so that
  // the compiler keeps an allocation that nothing uses).
  void* volatile block = std::malloc(kHugePage);
  std::free(block);
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  // A heap that did not grow here (another allocator) is left alone; advice refused costs nothing.
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}
