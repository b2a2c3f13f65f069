// The YAML database reader never crashes; the names it finds lie inside the
// text, in order and apart; and writing YamlNameText("?x, [y]") over every
// name, in its block or flow mapping, as a translation does, gives a file that
// reads as the same entries with that name.
#include "FuzzSupport.h"
#include "dict/YamlDatabase.h"

namespace {

using vt::fuzz::Check;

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
