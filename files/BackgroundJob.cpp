/*
 * Runs each started job on one worker thread, made by the first Start. Start and Wait block under
 * mutex_ until busy_ clears; Serve takes job_, runs it with the lock released and stores what it
 * threw in failure_. The destructor waits for the last job before setting quit_ and joining.
 */
#include "files/BackgroundJob.h"

#include <utility>

namespace vt {

BackgroundJob::~BackgroundJob() {
  if (!thread_.joinable()) return;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    WaitIdle(lock);
    quit_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundJob::Start(std::function<void()> job) {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    WaitIdle(lock);
    job_ = std::move(job);
    busy_ = true;
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { Serve(); });
  changed_.notify_all();
}

void BackgroundJob::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  WaitIdle(lock);
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void BackgroundJob::WaitIdle(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this] { return !busy_; });
}

void BackgroundJob::Serve() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return quit_ || busy_; });
    if (!busy_) return;  // quit_, and nothing left to do
    const std::function<void()> job = std::move(job_);
    lock.unlock();
    std::exception_ptr failure;
    try {
      job();
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    // Set after every job, so a failure that no Wait fetched is overwritten by the next job's
    // result.
    failure_ = failure;
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace vt
