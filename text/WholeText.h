#pragma once
// A text taken whole, as one buffer of its bytes: for a command that must read
// all of it before it can write any of it (an entry of a YAML database may
// give its Name before its Id). It parses the buffer and rewrites byte ranges
// of it.
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// New bytes for [begin, end) of a whole text.
struct ByteEdit {
  size_t begin = 0;
  size_t end = 0;
  std::string text;
};

class WholeText {
 public:
  virtual ~WholeText() = default;
  // Every line of the text followed by its line break.
  virtual std::string_view Bytes() const = 0;
  // Puts each edit's text in place of its bytes: the edits in the order of
  // the text, none overlapping another or a line break. Each line they change
  // is replaced once, as a command replaces lines (the window's undo step
  // holds it). Called once.
  virtual void Rewrite(const std::vector<ByteEdit>& edits) = 0;
};

// Line `line`, which begins at byte lineBegin of a whole text, with the edits
// from `edit` on that fall in it applied, built in `built`; returns the first
// edit past the line.
std::vector<ByteEdit>::const_iterator EditLine(std::string_view line, size_t lineBegin,
                                               std::vector<ByteEdit>::const_iterator edit,
                                               std::vector<ByteEdit>::const_iterator end, std::string& built);

}  // namespace vt
