#pragma once
// Independent pieces of work spread over the cores, their results taken in
// the pieces' order on the calling thread: a server's scripts linted several
// at once, their findings reported as if one after another.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace vt {

// The threads work spreads over: one a core.
inline size_t WorkThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

// Calls work(i) for each i below count, on up to `threads` threads, and
// take(i, result) on the calling thread in the order of i, each as soon as
// its result and those before it are there. What work or take throws ends
// the run: no further work starts, the threads are joined, and it is thrown
// on; the results not yet taken are dropped.
template <typename Work, typename Take>
void WorkInOrder(size_t count, size_t threads, Work work, Take take) {
  using Result = decltype(work(size_t{0}));
  struct Slot {
    std::optional<Result> result;
    std::exception_ptr failure;
    bool ready = false;
  };
  std::vector<Slot> slots(count);
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable ready;
  const auto worker = [&] {
    for (size_t i; !stop.load(std::memory_order_relaxed) && (i = next.fetch_add(1)) < count;) {
      Slot done;
      try {
        done.result.emplace(work(i));
      } catch (...) {
        done.failure = std::current_exception();
        stop = true;
      }
      done.ready = true;
      {
        const std::lock_guard<std::mutex> lock(mutex);
        slots[i] = std::move(done);
      }
      ready.notify_one();
    }
  };
  std::vector<std::thread> pool;
  threads = std::min(std::max<size_t>(threads, 1), count);
  pool.reserve(threads);
  std::exception_ptr failure;
  try {
    for (size_t t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (size_t i = 0; i < count; ++i) {
      std::unique_lock<std::mutex> lock(mutex);
      ready.wait(lock, [&] { return slots[i].ready; });
      Slot slot = std::move(slots[i]);
      lock.unlock();
      if (slot.failure) std::rethrow_exception(slot.failure);
      take(i, *slot.result);
    }
  } catch (...) {
    failure = std::current_exception();
    stop = true;
  }
  for (std::thread& thread : pool) thread.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vt
