#pragma once
// Memory for large texts. Where the system has huge pages (Linux), a large
// block is aligned to 2 MiB and the kernel is asked to back it with huge pages
// before it is first touched: filling 80 MB then costs a few dozen page faults
// instead of twenty thousand. Elsewhere it is plain memory.
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

namespace vt {

// Files are read and written a block of this size at a time: the calls then
// cost nothing next to the copying, and a block stays in the cache.
inline constexpr size_t kFileBlock = size_t{1} << 20;

struct FreeBytes {
  void operator()(void* p) const { std::free(p); }
};
using ByteBlock = std::unique_ptr<char[], FreeBytes>;

// Uninitialised; throws std::bad_alloc.
ByteBlock AllocateBytes(size_t size);

// For vectors of many small records (the spans of a million lines).
template <typename T>
struct HugePageAllocator {
  using value_type = T;
  HugePageAllocator() = default;
  template <typename U>
  HugePageAllocator(const HugePageAllocator<U>&) {}
  T* allocate(size_t n) { return reinterpret_cast<T*>(AllocateBytes(n * sizeof(T)).release()); }
  void deallocate(T* p, size_t) { std::free(p); }
  template <typename U>
  bool operator==(const HugePageAllocator<U>&) const {
    return true;
  }
  template <typename U>
  bool operator!=(const HugePageAllocator<U>&) const {
    return false;
  }
};

}  // namespace vt
