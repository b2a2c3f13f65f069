#pragma once
// The seams between the commands and whatever shows what they tell: the log
// and the message box.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace vt {

// A log entry either concerns a line of the working text or none.
inline constexpr int kNoLine = -1;

// What an entry tells: something found (a script, a comment written), or a
// problem in the text.
enum class EntryKind { Note, Problem };

inline bool IsProblem(EntryKind kind) { return kind != EntryKind::Note; }

// The code page of an entry whose bytes are in the working text's own
// encoding: they are shown and printed as the text's lines are.
inline constexpr int kTextsCodePage = 0;

// What an entry says, as bytes, and the code page they are in: the working
// text's, or one of the entry's own (one of kSupportedAnsiCodePages), in
// which every front end shows it whatever the text's encoding (the checker's
// entry for an unbalanced last block begins with a Cyrillic word in
// Windows-1251).
struct EntryText {
  EntryText(std::string text, int page = kTextsCodePage) : bytes(std::move(text)), codePage(page) {}
  EntryText(const char* text) : bytes(text) {}
  std::string bytes;
  int codePage = kTextsCodePage;
};

// The entry's bytes to go beside others', as the front ends print them: as
// they are in the text's code page, in UTF-8 from one of the entry's own.
std::string PrintedBytes(const EntryText& text);

// An entry as the front ends show it beside others of other files:
// "FILE:LINE: TEXT" (the line counted from 1), or "FILE: TEXT" for kNoLine.
std::string FileLineText(std::string_view file, int line, std::string_view text);
// The same appended to out, reusing its storage: a run may print a finding
// for every line of its file.
void AppendFileLineText(std::string& out, std::string_view file, int line, std::string_view text);

class Log {
 public:
  virtual ~Log() = default;
  virtual void Clear() = 0;
  virtual void Add(EntryText text, int line, EntryKind kind) = 0;
};

// What a run over several files tells of each, in the files' order, however
// many it works on at once.
class FilesReport {
 public:
  virtual ~FilesReport() = default;
  // Once, before anything of the first file (or at the end when there is
  // none): the run may wait here for what its findings need.
  virtual void Begin() {}
  // Where the entries of file i go: asked once, when the file was read to
  // its end, before its entries.
  virtual Log& EntriesOf(size_t file) = 0;
  // File i was read to its end and its entries are added.
  virtual void Done(size_t file) = 0;
  // File i could not be read; message says why.
  virtual void Failed(size_t file, const std::string& message) = 0;
};

// A modal message with an OK button; returns once it is dismissed. line is
// the line the message is about, or kNoLine: the window does not show it,
// the batch front end prints it.
class Prompt {
 public:
  virtual ~Prompt() = default;
  virtual void Show(const std::string& text, int line) = 0;
};

// A log and a prompt that drop what they are given: for a run whose
// messages go nowhere.
class SilentLog : public Log {
 public:
  void Clear() override {}
  void Add(EntryText, int, EntryKind) override {}
};

class SilentPrompt : public Prompt {
 public:
  void Show(const std::string&, int) override {}
};

}  // namespace vt
