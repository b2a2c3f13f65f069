#include "files/HugePages.h"

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace vt {

ByteBlock AllocateBytes(size_t size) {
  void* p = nullptr;
#ifdef MADV_HUGEPAGE
  constexpr size_t kHugePage = 2u << 20;
  if (size >= kHugePage) {
    const size_t rounded = (size + kHugePage - 1) & ~(kHugePage - 1);
    if (::posix_memalign(&p, kHugePage, rounded) != 0) throw std::bad_alloc();
    ::madvise(p, rounded, MADV_HUGEPAGE);  // a hint: without it, plain pages
    return ByteBlock(static_cast<char*>(p));
  }
#endif
  // Where the system has no huge pages to ask for, alignment would buy nothing.
  p = std::malloc(size > 0 ? size : 1);
  if (p == nullptr) throw std::bad_alloc();
  return ByteBlock(static_cast<char*>(p));
}

}  // namespace vt
