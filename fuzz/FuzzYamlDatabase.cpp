// The YAML database reader never crashes; it reads every text as libyaml's
// parser alone does, entries handed on as they are read too; the names it
// finds lie inside the text, in order and apart; and writing YamlNameText("?x, [y]") over every
// name, in its block or flow mapping, as a translation does, gives a file that
// reads as the same entries with that name.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "dict/YamlDatabase.h"

namespace {

using vt::fuzz::Check;

// Every field of a reading, or its error, as one text.
std::string Reading(std::string_view text, bool libyamlAlone, bool streamed) {
  std::vector<vt::DatabaseEntry> handed;
  const vt::OnEntry onEntry = [&handed](vt::DatabaseEntry&& entry) { handed.push_back(std::move(entry)); };
  vt::ParsedDatabase db;
  try {
    const vt::OnEntry& to = streamed ? onEntry : vt::OnEntry();
    db = libyamlAlone ? vt::ParseYamlDatabaseWithLibyaml(text, to) : vt::ParseYamlDatabase(text, to);
  } catch (const vt::DatabaseSyntaxError& e) {
    return "error@" + std::to_string(e.Line()) + " " + e.what();
  }
  db.entries.insert(db.entries.end(), handed.begin(), handed.end());
  std::string out;
  for (const vt::DatabaseEntry& e : db.entries) {
    out += "entry " + std::to_string(e.id) + "@" + std::to_string(e.line) + " " + e.alias.value_or("-") + "|" +
           e.name.value_or("-") + "|" +
           (e.nameBytes ? std::to_string(e.nameBytes->begin) + "-" + std::to_string(e.nameBytes->end) : "-") +
           (e.nameInFlow ? " flow" : "") + (e.nameQuoted ? " quoted" : "") + "\n";
  }
  for (const vt::DatabaseImport& i : db.imports) {
    out += "import " + i.path + "@" + std::to_string(i.line) + " " + i.mode + "\n";
  }
  for (const vt::DatabaseSkip& s : db.skipped) out += "skip@" + std::to_string(s.line) + " " + s.message + "\n";
  return out;
}

// The text with every name's bytes replaced by name, written for its place.
std::string Renamed(std::string_view text, const vt::ParsedDatabase& db, std::string_view name) {
  std::string out;
  size_t done = 0;
  for (const vt::DatabaseEntry& entry : db.entries) {
    if (!entry.nameBytes) continue;
    const vt::ByteRange range = *entry.nameBytes;
    Check(done <= range.begin && range.begin <= range.end && range.end <= text.size(),
          "names lie inside the text, in order and apart");
    out.append(text, done, range.begin - done).append(vt::YamlNameText(name, entry.nameInFlow, entry.nameQuoted));
    done = range.end;
  }
  return out.append(text.substr(done));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string alone = Reading(text, true, false);
  Check(Reading(text, false, false) == alone, "the text reads as libyaml alone reads it");
  Check(Reading(text, false, true) == alone, "entries handed on as they are read are those libyaml alone reads");
  vt::ParsedDatabase db;
  try {
    db = vt::ParseYamlDatabase(text);
  } catch (const vt::DatabaseSyntaxError& e) {
    Check(e.Line() >= 0 && static_cast<size_t>(e.Line()) <= size, "an error is on a line of the text");
    return 0;
  }
  const std::string newName = "?x, [y]";
  vt::ParsedDatabase again;
  try {
    again = vt::ParseYamlDatabase(Renamed(text, db, newName));
  } catch (const vt::DatabaseSyntaxError&) {
    vt::fuzz::Fail("the renamed text reads");
  }
  Check(again.entries.size() == db.entries.size(), "renaming keeps the entries");
  for (size_t i = 0; i < db.entries.size(); ++i) {
    Check(again.entries[i].id == db.entries[i].id, "renaming keeps the ids");
    Check(again.entries[i].alias == db.entries[i].alias, "renaming keeps the aliases");
    Check(again.entries[i].name == (db.entries[i].nameBytes ? std::optional(newName) : db.entries[i].name),
          "a renamed entry reads with its new name");
  }
  Check(again.skipped.size() == db.skipped.size(), "renaming keeps the passed-over entries");
  Check(again.imports.size() == db.imports.size(), "renaming keeps the imports");
  return 0;
}
