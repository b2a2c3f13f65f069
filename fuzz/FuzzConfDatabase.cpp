// The libconfig database reader never crashes on any bytes; every Name it
// finds lies inside the text; and writing every Name anew with ConfNameText
// (a name that needs each kind of escape) reads back as the same entries with
// the new names.
#include "FuzzSupport.h"
#include "dict/ConfDatabase.h"

namespace {

std::string NewName(const std::string& old) { return "\"\\\n\x01\xE9" + old; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  vt::ParsedDatabase db;
  try {
    db = vt::ParseConfDatabase(text);
  } catch (const vt::DatabaseSyntaxError& e) {
    vt::fuzz::Check(e.Line() >= 0, "an error names a line of the text");
    return 0;
  }
  // The ranges come in the order of the text; rewriting from the last keeps
  // the earlier ones in place.
  std::string rewritten = text;
  size_t previousEnd = 0;
  for (const vt::DatabaseEntry& e : db.entries) {
    if (!e.nameBytes) continue;
    vt::fuzz::Check(
        e.nameBytes->begin >= previousEnd && e.nameBytes->end <= text.size() && e.nameBytes->begin < e.nameBytes->end,
        "every Name lies inside the text, after the one before");
    previousEnd = e.nameBytes->end;
  }
  for (auto e = db.entries.rbegin(); e != db.entries.rend(); ++e) {
    if (!e->nameBytes) continue;
    rewritten.replace(e->nameBytes->begin, e->nameBytes->end - e->nameBytes->begin,
                      vt::ConfNameText(NewName(*e->name)));
  }
  const vt::ParsedDatabase again = vt::ParseConfDatabase(rewritten);
  vt::fuzz::Check(again.entries.size() == db.entries.size(), "rewriting the names keeps the entries");
  for (size_t i = 0; i < db.entries.size(); ++i) {
    const vt::DatabaseEntry &before = db.entries[i], &after = again.entries[i];
    vt::fuzz::Check(after.id == before.id && after.alias == before.alias, "rewriting a name keeps Id and alias");
    vt::fuzz::Check(before.name ? after.name == NewName(*before.name) : !after.name, "a name reads back as written");
  }
  vt::fuzz::Check(again.skipped.size() == db.skipped.size(), "rewriting the names keeps the skipped entries");
  return 0;
}
