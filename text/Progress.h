#pragma once
// How long work tells how far it has come, and learns that the user wants it
// stopped: the window shows a progress bar and a Stop button, the batch front
// end a count on a terminal. The work calls Report often; a front end that
// draws keeps its own pace.
#include <atomic>
#include <cstdint>
#include <stdexcept>

#include "text/LineList.h"

namespace vt {

class Progress {
 public:
  virtual ~Progress() = default;
  // done of total lines (or files) so far.
  virtual void Report(int64_t done, int64_t total) = 0;
  // Whether the user asked the work to stop.
  virtual bool CancelRequested() const = 0;
};

// Thrown by work that stopped because it was asked to: whoever started it
// takes back what it did.
class Cancelled : public std::runtime_error {
 public:
  Cancelled() : std::runtime_error("Cancelled") {}
};

// For work that is no command over lines (a load, a save, a server's
// files): reports done of total, and throws Cancelled once a stop was asked
// for. Nothing without a progress.
inline void ReportOrStop(Progress* progress, int64_t done, int64_t total) {
  if (progress == nullptr) return;
  if (progress->CancelRequested()) throw Cancelled();
  progress->Report(done, total);
}

// A progress shared between the thread that works and the one that shows it.
class SharedProgress : public Progress {
 public:
  void Report(int64_t done, int64_t total) override {
    total_.store(total, std::memory_order_relaxed);
    done_.store(done, std::memory_order_relaxed);
  }
  bool CancelRequested() const override { return cancel_.load(std::memory_order_relaxed); }
  void Cancel() { cancel_.store(true, std::memory_order_relaxed); }
  int64_t Done() const { return done_.load(std::memory_order_relaxed); }
  int64_t Total() const { return total_.load(std::memory_order_relaxed); }

 private:
  std::atomic<int64_t> done_{0};
  std::atomic<int64_t> total_{0};
  std::atomic<bool> cancel_{false};
};

// The working text as a command sees it, with its progress: every
// kReportEvery lines HasLine reports how far the command has come (of total
// lines; -1 for a text whose count is known only at its end) and throws
// Cancelled once a stop was asked for. Everything else goes to the text as
// it is.
class ProgressLines : public LineList {
 public:
  static constexpr int kReportEvery = 1 << 14;

  ProgressLines(LineList& text, Progress& progress, int64_t total)
      : text_(text), progress_(progress), total_(total) {}

  int Count() const override { return text_.Count(); }
  bool HasLine(int i) const override {
    if ((i & (kReportEvery - 1)) == 0) {
      if (progress_.CancelRequested()) throw Cancelled();
      progress_.Report(i, total_);
    }
    return text_.HasLine(i);
  }
  std::string_view Line(int i) const override { return text_.Line(i); }
  void Replace(int i, std::string_view text) override { text_.Replace(i, text); }
  void Take(int i, std::string& text) override { text_.Take(i, text); }
  // A command that takes the text whole is watched at its start only.
  std::unique_ptr<WholeText> TakeWhole() override {
    if (progress_.CancelRequested()) throw Cancelled();
    return text_.TakeWhole();
  }
  const LineBreaks& Breaks() const override { return text_.Breaks(); }
  bool EndsWithLoneCr(int i) const override { return text_.EndsWithLoneCr(i); }

 private:
  LineList& text_;
  Progress& progress_;
  int64_t total_;
};

}  // namespace vt
