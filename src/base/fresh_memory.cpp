#include "base/fresh_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {
// Below this, the call costs about what the faults it saves do.
constexpr size_t least_pages = 16;
}  // namespace

void prepare_pages_for_writing(void *start, size_t size) {
#ifdef MADV_POPULATE_WRITE
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t at = reinterpret_cast<uintptr_t>(start);
  const uintptr_t first = (at + page - 1) & ~(page - 1), end = (at + size) & ~(page - 1);
  if (end <= first || end - first < least_pages * page) return;
  // A refusal (an older system, a mapping that cannot) leaves the faults to come.
  madvise(reinterpret_cast<void *>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)start;
  (void)size;
#endif
}
