#pragma once
// The lines of a text, stored compactly: the bytes of the file as read, and
// for each line where its bytes lie. A replaced line's new bytes go to an
// arena; what they replaced is reclaimed when enough has piled up. A million
// lines cost one buffer and 16 bytes each, not a million allocations.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/HugePages.h"

namespace vt {

class Progress;

// How a text's lines are written back: after every line the break that ended
// the loaded file's first line (CR LF when it had none, or for a text never
// loaded), and after the last line only when the file had one there too.
struct LineBreaks {
  std::string_view text = "\r\n";
  bool afterLastLine = true;
  // See docs/behaviour.md, "Line breaks are kept".
  // Told the break of every line read, in order: a ScannedLine's, which
  // outlives any text ("" for a last line without one).
  void Note(int line, std::string_view lineBreak) {
    if (line == 0 && !lineBreak.empty()) text = lineBreak;
    afterLastLine = !lineBreak.empty();
  }
};

class TextLines {
 public:
  TextLines() = default;
  // Splits bytes into lines as LineScanner does. progress, where given, is
  // told the bytes split so far (of size) and may stop the split (Cancelled).
  static TextLines Split(ByteBlock bytes, size_t size, Progress* progress = nullptr);
  static TextLines Split(std::string_view bytes);
  static TextLines FromStrings(const std::vector<std::string>& lines);

  TextLines(TextLines&&) noexcept = default;
  TextLines& operator=(TextLines&&) noexcept = default;

  int Count() const { return static_cast<int>(spans_.size()); }
  const LineBreaks& Breaks() const { return breaks_; }
  // Whether line i ended with a lone CR when the text was split.
  bool EndsWithLoneCr(int i) const;
  // Valid until the next Replace.
  std::string_view operator[](int i) const { return spans_[static_cast<size_t>(i)].View(); }
  void Replace(int i, std::string_view text);

  // Where a line's bytes lie: in the loaded buffer or in the arena of
  // replaced lines.
  struct Span {
    const char* data;
    size_t size;
    std::string_view View() const { return {data, size}; }
  };
  Span SpanOf(int i) const { return spans_.at(static_cast<size_t>(i)); }
  // Puts `span` in line i's place and returns the one it had: how an undo
  // history exchanges texts without copying a byte.
  Span Exchange(int i, Span span);
  // From now on no replaced bytes are given back, so every span taken stays
  // valid for the text's life: an undo history refers to them.
  void KeepReplacedBytes() { keepReplaced_ = true; }

  std::vector<std::string> ToStrings() const;

 private:
  const char* Store(std::string_view text);
  void Compact();

  // Heap blocks, never moved: the spans point into them.
  ByteBlock original_;
  std::vector<Span, HugePageAllocator<Span>> spans_;
  std::vector<ByteBlock> chunks_;
  size_t chunkUsed_ = 0;
  size_t chunkSize_ = 0;
  size_t arenaBytes_ = 0;  // every chunk
  size_t heldBytes_ = 0;   // original_ plus every chunk
  size_t liveBytes_ = 0;   // bytes of the current lines
  bool keepReplaced_ = false;
  LineBreaks breaks_;
  std::vector<int> loneCrLines_;  // ascending; rare, so a list and not a flag a line
};

}  // namespace vt
