#pragma once
// The lines one command replaced, each with the text it had before: what an
// undo step needs, without a copy of the whole text. A step costs the bytes
// of its changed lines plus 12 bytes a line for the index and the length.
#include <cstddef>
#include <string_view>
#include <vector>

#include "text/HugePages.h"
#include "text/LineList.h"

namespace vt {

class LineChanges {
 public:
  // Line `line` is about to be replaced; `before` is its text now. A line
  // replaced again right away keeps the text it had first.
  void Record(int line, std::string_view before);
  // Gives back the room reserved while recording.
  void Seal();

  bool Empty() const { return lines_.empty(); }
  // Lines recorded; a line replaced again later by the same command counts twice.
  int Count() const { return static_cast<int>(lines_.size()); }
  // The bytes of the texts held, and all the memory the record holds.
  size_t TextBytes() const { return bytes_.size; }
  size_t HeldBytes() const;

  // Puts the held texts back into `text` and holds what they replaced, so
  // the next call reverses this one: undo and redo are the same exchange.
  void Exchange(LineList& text);

 private:
  // Bytes on huge pages where they are many: a step of a million lines
  // should not cost a million page faults.
  struct Bytes {
    ByteBlock block;
    size_t size = 0;
    size_t capacity = 0;
    void Append(std::string_view text);
    void Resize(size_t newCapacity);
  };

  // The texts one after another, in the order of lines_ and sizes_.
  Bytes bytes_;
  std::vector<int, HugePageAllocator<int>> lines_;
  std::vector<size_t, HugePageAllocator<size_t>> sizes_;
};

}  // namespace vt
