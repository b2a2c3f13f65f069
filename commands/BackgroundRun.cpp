/*
 * Runs work on a second thread and passes its log entries and messages back to the starting
 * thread. The work's KeptLog and HandedPrompt write to shared vectors under mutex_ and signal
 * changed_. The starting thread calls Wait until it returns true, and each call hands over the
 * pending entries and shows any message. Finish then joins the thread, passes the remaining
 * entries and rethrows what ended the work.
 */
#include "commands/BackgroundRun.h"

#include <utility>

#include "text/Progress.h"

namespace vt {

BackgroundRun::BackgroundRun(Log& log, Prompt& prompt) : log_(log), prompt_(prompt) {}

// Joining here keeps the thread from outliving the members its lambda reaches through this.
BackgroundRun::~BackgroundRun() {
  if (thread_.joinable()) thread_.join();
}

void BackgroundRun::KeptLog::Clear() {
  const std::lock_guard<std::mutex> lock(run_.mutex_);
  // Entries kept so far are dropped, and the real log is cleared only when the next batch is
  // passed.
  run_.cleared_ = true;
  run_.entries_.clear();
}

void BackgroundRun::KeptLog::Add(EntryText text, int line, EntryKind kind) {
  const std::lock_guard<std::mutex> lock(run_.mutex_);
  run_.entries_.push_back({std::move(text), line, kind});
}

void BackgroundRun::HandedPrompt::Show(const std::string& text, int line) {
  std::unique_lock<std::mutex> lock(run_.mutex_);
  run_.message_.push_back({text, line});
  run_.changed_.notify_all();
  // The work blocks until Wait empties message_ after the prompt returns, so no more than one
  // message is ever pending.
  run_.changed_.wait(lock, [this] { return run_.message_.empty(); });
}

void BackgroundRun::Start(std::function<void()> work) {
  thread_ = std::thread([this, work = std::move(work)] {
    std::exception_ptr error;
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    error_ = error;
    ended_ = true;
    changed_.notify_all();
  });
}

void BackgroundRun::PassEntries(std::unique_lock<std::mutex>& lock) {
  // Taking both by exchange before unlocking means each entry is passed once, while the work can
  // keep adding new ones to an empty vector.
  const bool cleared = std::exchange(cleared_, false);
  std::vector<Entry> entries = std::exchange(entries_, {});
  lock.unlock();
  if (cleared) log_.Clear();
  for (Entry& entry : entries) log_.Add(std::move(entry.text), entry.line, entry.kind);
  lock.lock();
}

bool BackgroundRun::Wait(std::chrono::milliseconds wait) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait_for(lock, wait, [this] { return ended_ || !message_.empty(); });
  if (!message_.empty()) {
    // The work waits until the message was seen: what it did so far may be shown.
    const Message message = message_.front();
    PassEntries(lock);
    lock.unlock();
    try {
      prompt_.Show(message.text, message.line);
    } catch (...) {
      // When the prompt throws, the message is still cleared and the work woken, so the work does
      // not stay blocked.
      lock.lock();
      message_.clear();
      changed_.notify_all();
      throw;
    }
    lock.lock();
    message_.clear();
    changed_.notify_all();
  }
  return ended_;
}

void BackgroundRun::Finish() {
  if (thread_.joinable()) thread_.join();
  std::unique_lock<std::mutex> lock(mutex_);
  bool cancelled = false;
  if (error_) {
    try {
      std::rethrow_exception(error_);
    } catch (const Cancelled&) {
      cancelled = true;
    } catch (...) {
      // Thrown below, once the entries made before it are in the log.
    }
  }
  // After Cancelled, the kept entries are discarded and the cancellation is still rethrown below.
  if (cancelled) {
    cleared_ = false;
    entries_.clear();
  } else {
    PassEntries(lock);
  }
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

}  // namespace vt
