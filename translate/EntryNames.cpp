#include "translate/EntryNames.h"

#include <algorithm>
#include <cstring>

#include "dict/ConfDatabase.h"
#include "dict/YamlDatabase.h"
#include "files/HugePages.h"

namespace vt {

namespace {

// The held lines as one text, each followed by "\n", with where each begins.
// Both grow in memory backed by huge pages where the system has them: a 10 MB
// database then costs a few page faults instead of thousands, which took a
// good part of the command's time.
struct JoinedText {
  ByteBlock buffer;
  size_t size = 0;
  size_t capacity = 0;
  std::vector<size_t, HugePageAllocator<size_t>> lineStarts;

  std::string_view Bytes() const { return {buffer.get(), size}; }

  void Append(std::string_view line) {
    if (size + line.size() + 1 > capacity) {
      const size_t wanted = std::max({size + line.size() + 1, 2 * capacity, kFileBlock});
      ByteBlock bigger = AllocateBytes(wanted);
      if (size > 0) std::memcpy(bigger.get(), buffer.get(), size);
      buffer = std::move(bigger);
      capacity = wanted;
    }
    if (!line.empty()) std::memcpy(buffer.get() + size, line.data(), line.size());
    size += line.size();
    buffer[size++] = '\n';
  }

  int LineOf(size_t offset) const {
    return static_cast<int>(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin()) - 1;
  }
};

JoinedText Join(LineList& text) {
  JoinedText joined;
  for (int i = 0; text.HasLine(i); ++i) {
    joined.lineStarts.push_back(joined.size);
    joined.Append(text.Line(i));
  }
  return joined;
}

ParsedDatabase Parse(const JoinedText& joined, DatabaseForm form) {
  try {
    return form == DatabaseForm::Yaml ? ParseYamlDatabase(joined.Bytes()) : ParseConfDatabase(joined.Bytes());
  } catch (const DatabaseSyntaxError& error) {
    throw CommandError("Line " + std::to_string(error.Line() + 1) + ": " + error.what());
  }
}

// A new value for the bytes [begin, end) of one line.
struct NameEdit {
  int line;
  size_t begin;
  size_t end;
  std::string value;
};

void ApplyEdits(LineList& text, const std::vector<NameEdit>& edits) {
  std::string built;
  for (size_t first = 0; first < edits.size();) {
    const int line = edits[first].line;
    const std::string_view old = text.Line(line);
    built.clear();
    size_t from = 0;
    size_t e = first;
    for (; e < edits.size() && edits[e].line == line; ++e) {
      built.append(old.substr(from, edits[e].begin - from)).append(edits[e].value);
      from = edits[e].end;
    }
    built.append(old.substr(from));
    if (built != old) text.Replace(line, built);
    first = e;
  }
}

}  // namespace

void TranslateEntryNames(LineList& text, DatabaseForm form, const DatabaseRules& rules, Prompt& prompt, Log& log) {
  const JoinedText joined = Join(text);
  const ParsedDatabase parsed = Parse(joined, form);
  std::vector<NameEdit> edits;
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
    const int line = joined.LineOf(entry.nameBytes->begin);
    if (joined.LineOf(entry.nameBytes->end - 1) != line) {
      log.Add("Name written over several lines: left as it is #" + std::to_string(line + 1), line, EntryKind::Problem);
      continue;
    }
    const size_t lineStart = joined.lineStarts[static_cast<size_t>(line)];
    edits.push_back({line, entry.nameBytes->begin - lineStart, entry.nameBytes->end - lineStart,
                     form == DatabaseForm::Yaml ? YamlNameText(name, entry.nameInFlow) : ConfNameText(name)});
  }
  ApplyEdits(text, edits);
}

}  // namespace vt
