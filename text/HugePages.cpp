/*
 * Allocates a buffer with malloc, or from 2 MiB up on 2 MiB alignment with a huge-page hint;
 * throws std::bad_alloc on failure.
 */
#include "text/HugePages.h"

#include <sys/mman.h>

namespace vt {

ByteBlock AllocateBytes(size_t size) {
  constexpr size_t kHugePage = 2u << 20;
  void* p = nullptr;
  if (size >= kHugePage) {
    // Rounds up to whole huge pages: 3 MiB becomes 4 MiB.
    const size_t rounded = (size + kHugePage - 1) & ~(kHugePage - 1);
    if (::posix_memalign(&p, kHugePage, rounded) != 0) throw std::bad_alloc();
    ::madvise(p, rounded, MADV_HUGEPAGE);  // a hint: without it, plain pages
  } else {
    p = std::malloc(size > 0 ? size : 1);
    if (p == nullptr) throw std::bad_alloc();
  }
  return ByteBlock(static_cast<char*>(p));
}

}  // namespace vt
