#include "text/TextLines.h"

#include <algorithm>
#include <cstring>

#include "files/HugePages.h"
#include "files/LineScanner.h"
#include "text/Progress.h"

namespace vt {

namespace {

// Arena chunks grow with the arena, from small for a short text to a few
// huge pages for a big one.
constexpr size_t kFirstChunk = 64u << 10;
constexpr size_t kLargestChunk = 4u << 20;
// A split reports and may stop every this many lines plus one.
constexpr size_t kProgressLines = (1u << 16) - 1;
// Garbage is reclaimed once it is this large and larger than the live text.
constexpr size_t kCompactThreshold = 64u << 20;

// The bytes c among [p, end), a memchr a find: a count byte by byte took more
// than the split itself.
size_t CountOf(char c, const char* p, const char* end) {
  size_t count = 0;
  for (; p < end && (p = static_cast<const char*>(std::memchr(p, c, static_cast<size_t>(end - p)))); ++p) ++count;
  return count;
}

}  // namespace

TextLines TextLines::Split(std::string_view bytes) {
  ByteBlock copy = AllocateBytes(bytes.size());
  if (!bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
  return Split(std::move(copy), bytes.size());
}

TextLines TextLines::Split(ByteBlock bytes, size_t size, Progress* progress) {
  TextLines t;
  t.original_ = std::move(bytes);
  t.heldBytes_ = size;
  const char* p = t.original_.get();
  const char* const end = p + size;
  // At most one line per line break, and one more without.
  const size_t breaks = CountOf('\n', p, end) + CountOf('\r', p, end);
  t.spans_.reserve(breaks + 1);
  LineScanner scanner;
  const char* const begin = p;
  for (ScannedLine line; scanner.Next(p, end, true, line); p = line.Next()) {
    if ((t.spans_.size() & kProgressLines) == 0) ReportOrStop(progress, p - begin, end - begin);
    t.breaks_.Note(t.Count(), line.lineBreak);
    if (line.lineBreak == "\r") t.loneCrLines_.push_back(t.Count());
    t.spans_.push_back({line.text.data(), line.text.size()});
    t.liveBytes_ += line.text.size();
  }
  return t;
}

TextLines TextLines::FromStrings(const std::vector<std::string>& lines) {
  TextLines t;
  size_t total = 0;
  for (const auto& line : lines) total += line.size();
  t.original_ = AllocateBytes(total);
  t.heldBytes_ = t.liveBytes_ = total;
  char* p = t.original_.get();
  for (const auto& line : lines) {
    if (!line.empty()) std::memcpy(p, line.data(), line.size());
    t.spans_.push_back({p, line.size()});
    p += line.size();
  }
  return t;
}

bool TextLines::EndsWithLoneCr(int i) const {
  return std::binary_search(loneCrLines_.begin(), loneCrLines_.end(), i);
}

const char* TextLines::Store(std::string_view text) {
  if (chunks_.empty() || chunkSize_ - chunkUsed_ < text.size()) {
    chunkSize_ = std::max(std::clamp(arenaBytes_, kFirstChunk, kLargestChunk), text.size());
    arenaBytes_ += chunkSize_;
    chunks_.push_back(AllocateBytes(chunkSize_));
    chunkUsed_ = 0;
    heldBytes_ += chunkSize_;
  }
  char* at = chunks_.back().get() + chunkUsed_;
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  chunkUsed_ += text.size();
  return at;
}

void TextLines::Replace(int i, std::string_view text) {
  Span& span = spans_.at(static_cast<size_t>(i));
  liveBytes_ = liveBytes_ - span.size + text.size();
  span = {Store(text), text.size()};
  const size_t garbage = heldBytes_ - liveBytes_;
  if (!keepReplaced_ && garbage > kCompactThreshold && garbage > liveBytes_) Compact();
}

TextLines::Span TextLines::Exchange(int i, Span span) {
  Span& line = spans_.at(static_cast<size_t>(i));
  const Span before = line;
  liveBytes_ = liveBytes_ - before.size + span.size;
  line = span;
  return before;
}

void TextLines::Compact() {
  ByteBlock packed = AllocateBytes(liveBytes_);
  char* p = packed.get();
  for (Span& s : spans_) {
    if (s.size > 0) std::memcpy(p, s.data, s.size);
    s.data = p;
    p += s.size;
  }
  original_ = std::move(packed);
  chunks_.clear();
  chunkUsed_ = chunkSize_ = arenaBytes_ = 0;
  heldBytes_ = liveBytes_;
}

std::vector<std::string> TextLines::ToStrings() const {
  std::vector<std::string> lines;
  lines.reserve(spans_.size());
  for (const Span& s : spans_) lines.emplace_back(s.View());
  return lines;
}

}  // namespace vt
