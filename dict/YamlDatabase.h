#pragma once
// Monster and item databases in YAML: a top-level Body: sequence of entries
// (Id, AegisName, Name), and a Footer: with the files it imports.
#include <string>
#include <string_view>

#include "dict/DatabaseEntries.h"

namespace vt {

// The entries, imports and passed-over entries of a YAML database. Every key
// but Id, AegisName and Name, and every top-level key but Body and Footer, is
// passed over. Only the first document of a file is read, as servers do. An
// empty Name (`Name:` with no value) gives an empty name and no nameBytes:
// there are no bytes to replace; so does a Name its anchor runs into
// (`Name: &a:b`), and a block scalar whose "|" or ">" stands on a line after
// its anchor or tag. Throws DatabaseSyntaxError for text that is
// not YAML (with libyaml's own words for what is wrong) and for a file whose
// top level is not a mapping. Given onEntry, the entries go to it as they are
// read, and none is kept.
// Files in the block layout the servers write are read by a reader of our
// own, the rest by libyaml's parser.
ParsedDatabase ParseYamlDatabase(std::string_view text, const OnEntry& onEntry = nullptr);

// The same reading through libyaml's parser alone: what ParseYamlDatabase
// gives for any text, which the tests and the fuzz target hold it to.
ParsedDatabase ParseYamlDatabaseWithLibyaml(std::string_view text, const OnEntry& onEntry = nullptr);

// The text to write as a Name value so that a YAML reader reads back name:
// the name itself where it reads back unchanged as a plain scalar in its
// place (a block mapping, or a flow one when inFlow), otherwise, or when
// quoted, the name double-quoted and escaped. Bytes that are not UTF-8 are
// copied as they are, inside quotes.
std::string YamlNameText(std::string_view name, bool inFlow, bool quoted = false);

}  // namespace vt
