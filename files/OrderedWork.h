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
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace vt {

// The threads work spreads over: one a core.
inline size_t WorkThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

// Calls work(i) for each i below count, on up to `threads` threads (the
// calling thread one of them), and take(i, result) on the calling thread in
// the order of i, as soon as the result and those before it are there and
// the calling thread is between two pieces. What work or take throws ends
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
  // Does the next piece; false when none is left.
  const auto workOne = [&] {
    size_t i = 0;
    if (stop.load(std::memory_order_relaxed) || (i = next.fetch_add(1)) >= count) return false;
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
    return true;
  };
  size_t taken = 0;
  // Takes the results there in order; with `wait`, waits for each.
  const auto takeReady = [&](bool wait) {
    while (taken < count) {
      std::unique_lock<std::mutex> lock(mutex);
      if (wait) ready.wait(lock, [&] { return slots[taken].ready; });
      if (!slots[taken].ready) return;
      Slot slot = std::move(slots[taken]);
      lock.unlock();
      if (slot.failure) std::rethrow_exception(slot.failure);
      take(taken, *slot.result);
      ++taken;
    }
  };
  std::vector<std::thread> helpers;
  std::exception_ptr failure;
  try {
    const size_t helping = std::min(std::max<size_t>(threads, 1), count) - (count > 0 ? 1 : 0);
    helpers.reserve(helping);
    for (size_t t = 0; t < helping; ++t) {
      try {
        helpers.emplace_back([&] {
          while (workOne()) {
          }
        });
      } catch (const std::system_error&) {
        break;  // the threads made do the work
      }
    }
    while (workOne()) takeReady(false);
    takeReady(true);
  } catch (...) {
    failure = std::current_exception();
    stop = true;
  }
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vt
