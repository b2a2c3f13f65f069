#pragma once
// One job at a time on a thread of its own: the next block of a file read, or
// the last block written, while the command works on the current one on the
// other core. The thread starts with the first job and ends with the object.
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace vt {

class BackgroundJob {
 public:
  BackgroundJob() = default;
  // Waits for a job still running; what it threw is dropped.
  ~BackgroundJob();
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;

  // Starts job once the one before it has ended.
  void Start(std::function<void()> job);
  // Returns once the job started last has ended (at once when none runs);
  // rethrows what it threw.
  void Wait();

 private:
  void Serve();
  // Waits, lock held, until no job runs.
  void WaitIdle(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;  // the job started, until it runs
  bool busy_ = false;          // a job started and not yet ended
  std::exception_ptr failure_;
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace vt
