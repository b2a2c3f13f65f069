#include "script/ScriptFixer.h"

#include "dict/JobNames.h"
#include "script/ArgumentWindow.h"
#include "script/Keywords.h"
#include "script/LineProblem.h"
#include "text/AnsiCodePage.h"
#include "files/Errors.h"
#include "text/LineRewrite.h"

namespace vt {

namespace {

constexpr std::string_view kCountCall = "countitem(";

void AppendQuoted(std::string& out, std::string_view name) {
  out += '"';
  out += name;
  out += '"';
}

// Line i, as the fixer works on it, and where its problems go.
struct FixedLine {
  std::string_view text;
  std::string_view searchCopy;
  int index;
  Log& log;
};

// The chosen text of an item when it names that one item. A missing or
// shared text would make the server hand out no item or another one: the
// number stays (the empty text), and the log says why.
// See docs/behaviour.md, "Names that would lose the item are not written".
std::string_view NameOfOneItem(const FixedLine& line, const ItemNaming& itemName, int32_t id) {
  const NameTable& table = itemName.Chosen();
  const std::string_view text = table[id];
  if (text.empty()) {
    AddLineProblem(line.log, line.index, "No name for item " + IntToStr(id));
  } else if (table.IdsWithTextOf(id) > 1) {
    AddLineProblem(line.log, line.index, "Item " + IntToStr(id) + " shares its name with another item");
    return {};
  }
  return text;
}

// "getitem 501,1;" -> "getitem \"Name\",1;". keyword ends in a blank; at is
// its index in the line. The rest of the line starts at the comma that ended
// the number.
bool FixItemArgument(const FixedLine& line, size_t at, std::string_view keyword, const ItemNaming& itemName,
                     std::string& out) {
  const size_t start = at + keyword.size();
  const auto arg = ReadArgument(line.text, start, ',');
  if (!arg) return false;
  const std::string_view name = NameOfOneItem(line, itemName, arg->value);
  if (name.empty()) return false;
  out.assign(line.text.substr(0, at));
  out += keyword;
  AppendQuoted(out, name);
  out += line.text.substr(start + arg->length);
  return true;
}

// "jobchange 7;" -> "JobChange Job_Knight;". Only a real constant is written
// into code: a number outside the table or an entry that is no identifier
// leaves the line as it is. See docs/behaviour.md, "Only real job constants
// are written".
bool FixJobArgument(const FixedLine& line, size_t at, std::string& out) {
  constexpr std::string_view kKeyword = "jobchange ";
  const size_t start = at + kKeyword.size();
  const auto arg = ReadArgument(line.text, start, ';');
  if (!arg) return false;
  const std::string_view job = JobNameFor(arg->value);
  if (!IsIdentifier(job)) return false;
  out.assign(line.text.substr(0, at));
  out += "JobChange ";
  out += job;
  out += line.text.substr(start + arg->length);
  return true;
}

// The count call at index call of the line: its number becomes the quoted
// name when it has one. out holds the line up to index `copied`, which moves
// past what was rewritten. Returns where the search for the next call goes
// on: after the number, so a name that holds a count call itself is never
// rewritten again. See docs/behaviour.md, "The fixer always ends and never
// duplicates".
size_t FixCountItemCall(const FixedLine& line, size_t call, const ItemNaming& itemName, std::string& out,
                        size_t& copied) {
  const size_t start = call + kCountCall.size();
  const auto arg = ReadArgument(line.text, start, ')');
  if (!arg) return start;
  const size_t end = start + arg->length;
  if (const std::string_view name = NameOfOneItem(line, itemName, arg->value); !name.empty()) {
    out.append(line.text.substr(copied, start - copied));
    AppendQuoted(out, name);
    copied = end;
  }
  return end;
}

// Every count call of the line with "(" directly after the keyword, left to
// right.
bool FixCountItemCalls(const FixedLine& line, const ItemNaming& itemName, std::string& out) {
  out.clear();
  size_t copied = 0;
  // Found in the lowered copy, as every keyword is: the server reads command
  // names in any case of A to Z.
  for (size_t call = FindKeyword(line.searchCopy, kCountCall); call != std::string_view::npos;) {
    call = FindKeyword(line.searchCopy, kCountCall, FixCountItemCall(line, call, itemName, out, copied));
  }
  if (copied == 0) return false;
  out.append(line.text.substr(copied));
  return true;
}

bool FixLine(const FixedLine& line, const ItemNaming& itemName, std::string& out) {
  for (std::string_view keyword : {std::string_view("getitem "), std::string_view("delitem ")}) {
    if (const size_t at = FindKeyword(line.searchCopy, keyword); at != std::string_view::npos) {
      return FixItemArgument(line, at, keyword, itemName, out);
    }
  }
  if (const size_t at = FindKeyword(line.searchCopy, "jobchange "); at != std::string_view::npos) {
    return FixJobArgument(line, at, out);
  }
  return FixCountItemCalls(line, itemName, out);
}

}  // namespace

void FixScript(LineList& text, const ItemNaming& itemName, Log& log, const AnsiCodePageTable& codePage) {
  // See docs/behaviour.md, "The fixer reports in the log".
  log.Clear();
  std::string searchCopy;
  std::string built;
  for (int i = 0; text.HasLine(i); ++i) {
    const std::string_view line = text.Line(i);
    if (line.empty()) continue;
    AnsiLowerCaseInto(searchCopy, line, codePage);
    try {
      if (FixLine({line, searchCopy, i, log}, itemName, built)) ReplaceIfChanged(text, i, built);
    } catch (const ConversionError& error) {
      // A number that does not parse keeps its line; the next line is fixed all the same.
      // See docs/behaviour.md, "A number that does not parse keeps its line".
      AddLineProblem(log, i, error.what());
    }
  }
}

}  // namespace vt
