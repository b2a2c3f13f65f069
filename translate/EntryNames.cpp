#include "translate/EntryNames.h"

#include <cstring>

#include "dict/ConfDatabase.h"
#include "dict/YamlDatabase.h"
#include "files/LineScanner.h"

namespace vt {

namespace {

// Reads the text, handing each entry to onEntry as it is read.
void Parse(std::string_view text, DatabaseForm form, const OnEntry& onEntry) {
  try {
    if (form == DatabaseForm::Yaml) {
      ParseYamlDatabase(text, onEntry);
    } else {
      ParseConfDatabase(text, onEntry);
    }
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

// What an entry tells the user: an Id the command cannot take, or a Name it
// cannot rewrite. Told only once the whole text has parsed, so a text that
// does not parse tells nothing but its error.
struct Finding {
  int line;
  bool badId;
};

// The new Name values of the entries, in the order of the text, made as the
// entries are read: none of them is held.
std::vector<ByteEdit> NameEdits(std::string_view bytes, DatabaseForm form, const DatabaseRules& rules, Prompt& prompt,
                                Log& log) {
  std::vector<ByteEdit> edits;
  std::vector<Finding> findings;
  bool stopped = false;
  LineCursor lines(bytes);
  std::string aliasName;
  Parse(bytes, form, [&](DatabaseEntry&& entry) {
    if (stopped) return;
    if (entry.id < 0) {
      findings.push_back({entry.line, true});
      stopped = rules.stopAtBadId;
      return;
    }
    if (!entry.nameBytes || entry.nameBytes->end <= entry.nameBytes->begin) return;  // nothing to write into
    std::string_view name = rules.names[entry.id];
    if (name.empty()) {
      NameFromAlias(aliasName, entry.alias ? std::string_view(*entry.alias) : std::string_view());
      name = aliasName;
    }
    if (entry.name == name) return;  // See docs/behaviour.md, "A name that is already right keeps its bytes".
    const ByteRange range = *entry.nameBytes;
    if (HasLineBreak(bytes.substr(range.begin, range.end - range.begin))) {
      findings.push_back({lines.LineOf(range.begin), false});
      return;
    }
    edits.push_back(
        {range.begin, range.end,
         form == DatabaseForm::Yaml ? YamlNameText(name, entry.nameInFlow, entry.nameQuoted) : ConfNameText(name)});
  });
  for (const Finding& finding : findings) {
    if (finding.badId) {
      prompt.Show(rules.badIdMessage, finding.line);
    } else {
      log.Add("Name written over several lines: left as it is #" + std::to_string(finding.line + 1), finding.line,
              EntryKind::Problem);
    }
  }
  return edits;
}

}  // namespace

void TranslateEntryNames(WholeText& text, DatabaseForm form, const DatabaseRules& rules, Prompt& prompt, Log& log) {
  text.Rewrite(NameEdits(text.Bytes(), form, rules, prompt, log));
}

}  // namespace vt
