#pragma once
// Work run on a thread of its own while the thread that started it waits and
// stays responsive: the work's messages are shown on the starting thread
// (the work waits for each), and its log entries are kept until that thread
// takes them, so a front end's log and message boxes are only ever touched
// by its own thread.
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "text/Report.h"

namespace vt {

class BackgroundRun {
 public:
  // log and prompt: the starting thread's own, which the work reaches only
  // through WorkLog and WorkPrompt.
  BackgroundRun(Log& log, Prompt& prompt);
  ~BackgroundRun();
  BackgroundRun(const BackgroundRun&) = delete;
  BackgroundRun& operator=(const BackgroundRun&) = delete;

  // What the work reports to.
  Log& WorkLog() { return workLog_; }
  Prompt& WorkPrompt() { return workPrompt_; }

  void Start(std::function<void()> work);
  // Waits up to `wait` for the work to end; a message it shows meanwhile is
  // shown here, after the log entries made before it. True once it ended.
  bool Wait(std::chrono::milliseconds wait);
  // Once the work ended: its log entries go to the log, unless it was
  // cancelled (Cancelled), and an error that ended it is thrown here.
  void Finish();

 private:
  class KeptLog : public Log {
   public:
    explicit KeptLog(BackgroundRun& run) : run_(run) {}
    void Clear() override;
    void Add(EntryText text, int line, EntryKind kind) override;

   private:
    BackgroundRun& run_;
  };
  class HandedPrompt : public Prompt {
   public:
    explicit HandedPrompt(BackgroundRun& run) : run_(run) {}
    void Show(const std::string& text, int line) override;

   private:
    BackgroundRun& run_;
  };
  struct Entry {
    EntryText text;
    int line;
    EntryKind kind;
  };
  struct Message {
    std::string text;
    int line;
  };

  // On the starting thread, under the lock released: the kept entries to the log.
  void PassEntries(std::unique_lock<std::mutex>& lock);

  Log& log_;
  Prompt& prompt_;
  KeptLog workLog_{*this};
  HandedPrompt workPrompt_{*this};
  std::mutex mutex_;
  std::condition_variable changed_;
  bool cleared_ = false;  // the work cleared the log: the log is cleared before its entries go in
  std::vector<Entry> entries_;
  std::vector<Message> message_;  // at most one: the work waits while it is shown
  bool ended_ = false;
  std::exception_ptr error_;
  std::thread thread_;
};

}  // namespace vt
