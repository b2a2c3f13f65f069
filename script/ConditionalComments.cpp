/*
 * Rewrites script lines so the tokeniser sees conditional markers already resolved against the
 * server's features. inComment_ carries a comment still open at a line's end into the next line,
 * so one object must get a file's lines in order.
 */
#include "script/ConditionalComments.h"

#include "script/ScriptTokeniser.h"
#include "text/CharClass.h"

namespace vt {

namespace {

constexpr size_t npos = std::string_view::npos;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

// See docs/behaviour.md, "Conditional comments".
std::string_view ConditionalComments::Apply(std::string_view line, int index, std::string& rewritten) {
  // Most lines open no comment: they change nothing, and leave none open.
  if (!inComment_ && line.find("/*") == npos) return line;
  bool changed = false;
  // The line is copied into rewritten only at the first blanking, so a line that merely opens or
  // closes a plain comment costs no copy.
  const auto text = [&]() -> std::string& {
    if (!changed) rewritten.assign(line.data(), line.size());
    changed = true;
    return rewritten;
  };
  size_t i = 0;
  while (i < line.size()) {
    if (inComment_) {
      const size_t close = line.find("*/", i);
      if (close == npos) break;
      i = close + 2;
      inComment_ = false;
      continue;
    }
    const char c = line[i];
    const char next = i + 1 < line.size() ? line[i + 1] : '\0';
    if (c == '"') {
      i = StringEnd(line, i);
      if (i == npos) break;
    } else if (c == '/' && next == '/') {
      break;
    } else if (c == '/' && next == '*') {
      // The condition: an optional "!", then at least three capitals,
      // digits or "_" beginning with a capital, ending the name.
      size_t at = i + 3;
      const bool negated = i + 2 < line.size() && line[i + 2] == '@' && at < line.size() && line[at] == '!';
      if (negated) ++at;
      size_t end = at;
      if (i + 2 < line.size() && line[i + 2] == '@' && end < line.size() && IsUpper(line[end])) {
        while (end < line.size() && (IsUpper(line[end]) || IsDigit(line[end]) || line[end] == '_')) ++end;
      }
      if (end - at < 3 || (end < line.size() && IsWordCharacter(line[end]))) {
        inComment_ = true;  // a plain comment
        i += 2;
        continue;
      }
      const std::string_view name = line.substr(at, end - at);
      const std::optional<bool> has = features_.Feature(name);
      if (!has) unknown_(name, index);
      const bool compiled = has.value_or(false) != negated && has.has_value();
      size_t after = end;
      while (after < line.size() && IsBlank(line[after])) ++after;
      if (line.compare(after, 2, "*/") == 0) after += 2;
      std::string& out = text();
      for (size_t k = compiled ? i : i + 2; k < after; ++k) out[k] = ' ';
      inComment_ = !compiled;
      i = after;
    } else {
      ++i;
    }
  }
  return changed ? std::string_view(rewritten) : line;
}

}  // namespace vt
