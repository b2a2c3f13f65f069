#pragma once
// The seams between the commands and whatever shows their work: the working
// text (and the dictionary views, which are line lists too), the log and the
// message box.
#include <string>
#include <vector>

namespace vt {

// Ordered lines addressed by zero-based index. Commands replace lines in
// place and never insert, delete or reorder them; only Assign (loading a
// file) replaces them all.
class LineList {
 public:
  virtual ~LineList() = default;
  virtual int Count() const = 0;
  virtual const std::string& Line(int i) const = 0;
  // The line keeps its index and the list keeps its selection.
  virtual void Replace(int i, std::string text) = 0;
  // Highlights line i and brings it into view.
  virtual void Select(int i) = 0;
  virtual void Assign(std::vector<std::string> lines) = 0;
};

// A log entry either concerns a line of the working text or none.
inline constexpr int kNoLine = -1;

// What an entry tells: something found (a script, a comment written), or a
// problem in the text.
enum class EntryKind { Note, Problem };

class Log {
 public:
  virtual ~Log() = default;
  virtual void Clear() = 0;
  virtual void Add(std::string text, int line, EntryKind kind) = 0;
};

// A modal message with an OK button; returns once it is dismissed.
class Prompt {
 public:
  virtual ~Prompt() = default;
  virtual void Show(const std::string& text) = 0;
};

// Line list over a vector: for the batch front end, tests and benchmarks.
class VectorLineList : public LineList {
 public:
  VectorLineList() = default;
  explicit VectorLineList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  int Count() const override { return static_cast<int>(lines_.size()); }
  const std::string& Line(int i) const override;
  void Replace(int i, std::string text) override;
  void Select(int i) override;
  void Assign(std::vector<std::string> lines) override;

  const std::vector<std::string>& Lines() const { return lines_; }
  int Selected() const { return selected_; }
  // The index of the last line read: where a command that failed stopped.
  int LastRead() const { return lastRead_; }

 private:
  std::vector<std::string> lines_;
  int selected_ = -1;
  mutable int lastRead_ = -1;
};

}  // namespace vt
