#pragma once
#include <cstddef>

namespace vt {

// Asks the kernel to back a large, fresh buffer with huge pages before it is
// first touched: filling 80 MB then costs a few dozen page faults instead of
// twenty thousand. A hint only; small buffers are left alone.
void AdviseHugePages(void* data, size_t bytes);

}  // namespace vt
