#pragma once
// What the readers of the newer database forms (YAML, libconfig) find in a
// file: each entry's ID, alias and name, where its name is written (so a
// translation can replace exactly those bytes), the files it imports, and the
// entries it had to pass over.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/Errors.h"

namespace vt {

// The three forms a monster or item database is kept in: comma-separated
// lines, YAML with a Body: list, libconfig with an item_db: or mob_db: list.
enum class DatabaseForm { Txt, Yaml, Conf };

// A half-open byte range [begin, end) of the text a reader was given.
struct ByteRange {
  size_t begin = 0;
  size_t end = 0;
};

struct DatabaseEntry {
  int32_t id = 0;
  int line = 0;  // zero-based line of the entry's Id
  // The texts as the server reads them (quotes removed, escapes decoded);
  // absent when the entry has no such key.
  std::optional<std::string> alias;  // AegisName (SpriteName for libconfig monsters)
  std::optional<std::string> name;   // Name
  // Where the Name value stands in the text, quotes included: the bytes a
  // translation replaces. Absent when the entry has no Name.
  std::optional<ByteRange> nameBytes;
  // YAML: the Name stands in a flow mapping ("{Id: 1, Name: X}"), where
  // ",[]{}" end a plain text.
  bool nameInFlow = false;
  // YAML: a "#" follows the Name's bytes directly ('Name: "X"#note'), which
  // a YAML reader takes for a comment only after a quoted text: a plain one
  // would run into it.
  bool nameQuoted = false;
};

struct DatabaseImport {
  std::string path;  // as written, relative to the server's root folder
  std::string mode;  // "Renewal", "Prerenewal", or empty for both
  int line = 0;
};

// An entry passed over (no numeric Id), with the reason.
struct DatabaseSkip {
  int line = 0;
  std::string message;
};

// Where a reader may hand each entry as soon as it is read, instead of
// keeping it in ParsedDatabase::entries: a translation needs each entry once,
// so a large database's entries are never all held at once.
using OnEntry = std::function<void(DatabaseEntry&&)>;

struct ParsedDatabase {
  // In the order of the file. A deque: the entries of a 10 MB database take
  // about 6 MB, and a vector held them twice at each doubling.
  std::deque<DatabaseEntry> entries;
  std::vector<DatabaseImport> imports;
  std::vector<DatabaseSkip> skipped;
};

// A file that does not parse. line: zero-based, where the reader stopped.
class DatabaseSyntaxError : public CommandError {
 public:
  DatabaseSyntaxError(int line, const std::string& message) : CommandError(message), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

}  // namespace vt
