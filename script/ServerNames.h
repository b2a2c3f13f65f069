#pragma once
// The script command names and constants of one server, read from its root
// folder, so the parser can tell a misspelled command from a real one.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dict/Dictionaries.h"

#include "script/TextIndex.h"

namespace vt {

class ServerNames {
 public:
  // Names compare with A to Z in any case, as the server's script engine
  // compares words.
  bool IsCommand(std::string_view name) const;
  bool IsConstant(std::string_view name) const;
  // The argument signature the server checks a call of the command against
  // ("vi?": a value, a number, one optional more; "*" any number more), or
  // null when it was not read (a documented command, or one whose signature
  // does not parse): its calls are not counted.
  const std::string* Signature(std::string_view command) const;
  // The command and its signature in one look-up, for the parser, which
  // asks at every statement: null when it is no command; else the index of
  // its signature, -1 for none (SignatureAt gives it).
  const int* FindCommand(std::string_view name) const;
  const std::string* SignatureAt(int index) const {
    return index >= 0 ? &signatures_[static_cast<size_t>(index)] : nullptr;
  }
  // The feature a conditional comment names (`/*@NAME` ... `//@*/`), as the
  // server compares it: on when a feature it has on begins with `condition`;
  // off when one it has off does; null when the linter cannot tell.
  std::optional<bool> Feature(std::string_view condition) const;
  // Null: the server has it, but whether on or off the root does not tell.
  void SetFeature(std::string_view name, std::optional<bool> on);
  // Whether the server's map list holds the map, by its name as written;
  // true for every name when no list was read.
  bool HasMap(std::string_view name) const { return !mapsKnown_ || maps_.Find(name) != nullptr; }
  void AddMap(std::string_view name) {
    mapsKnown_ = true;
    maps_.Insert(name, 0);
  }
  // What a reader of the root could not take, each said once a run.
  const std::vector<std::string>& Notes() const { return notes_; }
  // Whether a bare word may hold "'" after its first character (item
  // constants such as Red's_Tonic): true unless the root's source reads
  // words without it.
  bool WordsTakeApostrophe() const { return wordsTakeApostrophe_; }
  void SetWordsTakeApostrophe(bool take) { wordsTakeApostrophe_ = take; }
  // Whether a list of the commands was read (from the source or the
  // documentation); without one every rule that needs the names is off.
  bool Known() const { return known_; }

  void AddCommand(std::string_view name);
  // A command of the source with its signature as written there.
  void AddCommand(std::string_view name, std::string_view signature);
  void AddConstant(std::string_view name);
  void SetKnown() { known_ = true; }
  void AddNote(std::string note) { notes_.push_back(std::move(note)); }

 private:
  using Caseless = TextIndex<int, AsciiCaseless>;

  Caseless commands_;  // the index of its signature, or -1
  std::vector<std::string> signatures_;
  std::vector<std::string> notes_;
  std::vector<std::pair<std::string, std::optional<bool>>> features_;  // a few
  TextIndex<int> maps_;  // as written: the server compares map names byte for byte
  bool mapsKnown_ = false;
  Caseless constants_;
  bool known_ = false;
  bool wordsTakeApostrophe_ = true;
};

// Commands from src/map/script.cpp or script.c (BUILDIN_DEF lines, with
// src/custom/script_def.inc where it exists), or else from
// doc/script_commands.txt; constants from db/constants.conf, db/const.txt
// (and db/import/const.txt) and src/map/script_constants.hpp; the features of
// conditional comments from the source, the mode and conf/map/script.conf;
// the maps from the map index conf/common/map-index.conf names, or else
// db/map_index.txt.
// Files that cannot be read are passed over.
ServerNames ReadServerNames(const std::string& root, ServerMode mode = ServerMode::Renewal);

// Whether words take "'" with these names, or without any (null): as most
// servers read them.
inline bool WordsTakeApostrophe(const ServerNames* names) { return !names || names->WordsTakeApostrophe(); }

// The readers of each file's text, for the tests.
void AddBuiltinCommands(std::string_view source, ServerNames& names);
void AddDocumentedCommands(std::string_view doc, ServerNames& names);
void AddTxtConstants(std::string_view text, ServerNames& names);
void AddConfConstants(std::string_view text, ServerNames& names);
void AddSourceConstants(std::string_view source, ServerNames& names);
void AddSourceFeatures(std::string_view source, ServerNames& names);
// Whether the source's word scanner (skip_word) takes "'" inside a word.
void AddSourceWords(std::string_view source, ServerNames& names);
void AddConfFeatures(std::string_view conf, ServerNames& names);
// The map index: a map's name first on each line, an index after it or not.
void AddMapIndex(std::string_view text, ServerNames& names);

}  // namespace vt
