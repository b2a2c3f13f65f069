#include "text/LineList.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "files/HugePages.h"

namespace vt {

namespace {

// The lines of a list in memory, each followed by "\n", or by "\r" where a
// lone CR ended it in the file, with where each begins: the window's
// document is lines, and a whole text is made of them. A reader then finds
// the breaks the file had where they matter (a libconfig comment runs on
// past a lone CR, as the server reads it), so it reads what the batch front
// end's reader reads in the file itself.
class JoinedLines final : public WholeText {
 public:
  explicit JoinedLines(LineList& lines) : lines_(lines) {
    size_t size = 0;
    for (int i = 0; lines.HasLine(i); ++i) size += lines.Line(i).size() + 1;
    bytes_ = AllocateBytes(std::max<size_t>(size, 1));
    starts_.reserve(static_cast<size_t>(lines.Count()));
    for (int i = 0; lines.HasLine(i); ++i) {
      const std::string_view line = lines.Line(i);
      starts_.push_back(size_);
      if (!line.empty()) std::memcpy(bytes_.get() + size_, line.data(), line.size());
      size_ += line.size();
      bytes_[size_++] = lines.EndsWithLoneCr(i) ? '\r' : '\n';
    }
  }

  std::string_view Bytes() const override { return {bytes_.get(), size_}; }

  void Rewrite(const std::vector<ByteEdit>& edits) override {
    std::string built;
    for (auto edit = edits.begin(); edit != edits.end();) {
      const auto line =
          static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), edit->begin) - starts_.begin()) - 1;
      const std::string_view old = lines_.Line(line);
      edit = EditLine(old, starts_[static_cast<size_t>(line)], edit, edits.end(), built);
      if (built != old) lines_.Take(line, built);
    }
  }

 private:
  LineList& lines_;
  ByteBlock bytes_;
  size_t size_ = 0;
  std::vector<size_t, HugePageAllocator<size_t>> starts_;
};

}  // namespace

std::unique_ptr<WholeText> LineList::TakeWhole() { return std::make_unique<JoinedLines>(*this); }

std::string_view LineBuffer::Line(int i) const {
  if (i < 0 || i >= Count()) throw std::out_of_range("line index");
  return lines_[i];
}

void LineBuffer::Replace(int i, std::string_view text) {
  if (i < 0 || i >= Count()) throw std::out_of_range("line index");
  lines_.Replace(i, text);
}

void LineBuffer::Assign(TextLines lines) { lines_ = std::move(lines); }

}  // namespace vt
