#pragma once
// Where the lines of a text end: the one rule that the window's loading and
// the batch front end's streaming share. A line ends at CR LF, at a lone LF or
// at a lone CR; a last line without a break is a line; a break at the very
// end adds no empty line.
#include <algorithm>
#include <cstring>
#include <string_view>

namespace vt {

struct ScannedLine {
  std::string_view text;
  std::string_view lineBreak;  // "\r\n", "\n", "\r", or "" for a last line without one
  const char* Next() const { return text.data() + text.size() + lineBreak.size(); }
};

class LineScanner {
 public:
  // The line that starts at `from`, among the bytes up to `end`; `final`:
  // nothing follows `end`. False when there is none: `from` is the end of a
  // final text, or the line may go on past `end` (no break yet, or a CR as
  // the last byte, which an LF may follow).
  bool Next(const char* from, const char* end, bool final, ScannedLine& line) {
    if (from == end) return false;
    const char* lineEnd = std::min(Find(lf_, '\n', from, end), Find(cr_, '\r', from, end));
    std::string_view lineBreak;
    if (lineEnd == end) {
      if (!final) return false;
    } else if (*lineEnd == '\n') {
      lineBreak = "\n";
    } else if (lineEnd + 1 < end) {
      lineBreak = lineEnd[1] == '\n' ? "\r\n" : "\r";
    } else if (final) {
      lineBreak = "\r";
    } else {
      return false;
    }
    line = {{from, static_cast<size_t>(lineEnd - from)}, lineBreak};
    return true;
  }

  // The bytes before `end` were replaced (the next block was read): what was
  // found in them no longer holds.
  void Forget() { lf_ = cr_ = nullptr; }

 private:
  // The next c at or after from, remembered in found, or end when there is
  // none. It is looked for again only once it is passed: a file of LF breaks
  // alone is searched for CR once, not for every line, and the other way round.
  static const char* Find(const char*& found, char c, const char* from, const char* end) {
    if (found < from) {
      found = static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(end - from)));
      if (!found) found = end;
    }
    return found;
  }

  const char* lf_ = nullptr;
  const char* cr_ = nullptr;
};

}  // namespace vt
