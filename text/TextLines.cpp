#include "text/TextLines.h"

#include <algorithm>
#include <cstring>

#include "text/HugePages.h"

namespace vt {

namespace {

// Arena chunks grow with the arena, from small for a short text to a few
// huge pages for a big one.
constexpr size_t kFirstChunk = 64u << 10;
constexpr size_t kLargestChunk = 4u << 20;
// Garbage is reclaimed once it is this large and larger than the live text.
constexpr size_t kCompactThreshold = 64u << 20;

}  // namespace

TextLines TextLines::Split(std::string_view bytes) {
  ByteBlock copy = AllocateBytes(bytes.size());
  if (!bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
  return Split(std::move(copy), bytes.size());
}

TextLines TextLines::Split(ByteBlock bytes, size_t size) {
  TextLines t;
  t.original_ = std::move(bytes);
  t.heldBytes_ = size;
  const char* p = t.original_.get();
  const char* const end = p + size;
  // At most one line per line break, and one more without.
  size_t breaks = 0;
  for (const char* c = p; c < end; ++c) breaks += (*c == '\n') | (*c == '\r');
  t.spans_.reserve(breaks + 1);
  // The next LF is looked for again only once it is passed: a file of CR
  // breaks alone must not be searched to its end for every line.
  const char* lf = nullptr;
  while (p < end) {
    if (lf < p) {
      lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      if (!lf) lf = end;
    }
    const char* lineEnd = lf;
    // A CR ends a line too, alone or before the LF.
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(lineEnd - p)));
    if (cr) lineEnd = cr;
    t.spans_.push_back({p, static_cast<size_t>(lineEnd - p)});
    t.liveBytes_ += static_cast<size_t>(lineEnd - p);
    if (lineEnd == end) break;
    p = lineEnd + 1;
    if (*lineEnd == '\r' && p < end && *p == '\n') ++p;
  }
  // See docs/behaviour.md, "Line breaks are kept".
  // Saving writes the breaks back as the file had them.
  if (!t.spans_.empty()) {
    const char* firstBreak = t.spans_.front().data + t.spans_.front().size;
    if (firstBreak < end) {
      const bool crLf = *firstBreak == '\r' && firstBreak + 1 < end && firstBreak[1] == '\n';
      t.breaks_.text = crLf ? "\r\n" : *firstBreak == '\n' ? "\n" : "\r";
    }
  }
  t.breaks_.afterLastLine = size == 0 || end[-1] == '\n' || end[-1] == '\r';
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
  if (garbage > kCompactThreshold && garbage > liveBytes_) Compact();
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
