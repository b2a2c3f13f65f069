#include "translate/EntryNames.h"

#include <cstring>

#include "dict/ConfDatabase.h"
#include "dict/YamlDatabase.h"
#include "files/LineScanner.h"

namespace vt {

namespace {

ParsedDatabase Parse(std::string_view text, DatabaseForm form) {
  try {
    return form == DatabaseForm::Yaml ? ParseYamlDatabase(text) : ParseConfDatabase(text);
  } catch (const DatabaseSyntaxError& error) {
    throw CommandError("Line " + std::to_string(error.Line() + 1) + ": " + error.what());
  }
}

// The zero-based line a byte of the text lies in, counted on from the byte
// asked before (names come in the order of the text).
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text), next_(text.data()) {}
  int LineOf(size_t offset) {
    const char* const at = text_.data() + offset;
    if (at < lineBegin_) {
      next_ = text_.data();
      line_ = -1;
      scanner_.Forget();
    }
    ScannedLine scanned;
    while (next_ <= at && scanner_.Next(next_, text_.data() + text_.size(), true, scanned)) {
      lineBegin_ = next_;
      next_ = scanned.Next();
      ++line_;
    }
    return line_;
  }

 private:
  std::string_view text_;
  LineScanner scanner_;
  const char* next_;                 // where the line after line_ begins
  const char* lineBegin_ = nullptr;  // where line_ begins
  int line_ = -1;
};

bool HasLineBreak(std::string_view bytes) {
  return std::memchr(bytes.data(), '\n', bytes.size()) || std::memchr(bytes.data(), '\r', bytes.size());
}

}  // namespace

void TranslateEntryNames(WholeText& text, DatabaseForm form, const DatabaseRules& rules, Prompt& prompt, Log& log) {
  const std::string_view bytes = text.Bytes();
  const ParsedDatabase parsed = Parse(bytes, form);
  std::vector<ByteEdit> edits;
  LineCursor lines(bytes);
  std::string aliasName;
  for (const DatabaseEntry& entry : parsed.entries) {
    if (entry.id < 0) {
      prompt.Show(rules.badIdMessage, entry.line);
      if (rules.stopAtBadId) break;
      continue;
    }
    if (!entry.nameBytes || entry.nameBytes->end <= entry.nameBytes->begin) continue;  // nothing to write into
    std::string_view name = rules.names[entry.id];
    if (name.empty()) {
      NameFromAlias(aliasName, entry.alias ? std::string_view(*entry.alias) : std::string_view());
      name = aliasName;
    }
    if (entry.name == name) continue;  // See docs/behaviour.md, "A name that is already right keeps its bytes".
    const ByteRange range = *entry.nameBytes;
    if (HasLineBreak(bytes.substr(range.begin, range.end - range.begin))) {
      const int line = lines.LineOf(range.begin);
      log.Add("Name written over several lines: left as it is #" + std::to_string(line + 1), line, EntryKind::Problem);
      continue;
    }
    edits.push_back({range.begin, range.end,
                     form == DatabaseForm::Yaml ? YamlNameText(name, entry.nameInFlow) : ConfNameText(name)});
  }
  text.Rewrite(edits);
}

}  // namespace vt
