#include "dict/JobNames.h"
#include "script/ArgumentWindow.h"
#include "script/ScriptTools.h"
#include "text/AnsiCodePage.h"
#include "text/LineRewrite.h"

namespace vt {

namespace {

constexpr std::string_view kCountKeyword = "countitem";

void AppendQuoted(std::string& out, std::string_view name) {
  out += '"';
  out += name;
  out += '"';
}

// "getitem 501,1;" -> "getitem \"Name\",1;". keyword ends in a blank; at is
// its index in the line. The rest of the line starts at the comma that ended
// the number.
bool FixItemArgument(std::string_view line, size_t at, std::string_view keyword, const ItemNaming& itemName,
                     std::string& out) {
  const size_t start = at + keyword.size();
  const auto arg = ReadArgument(line, start, ',');
  if (!arg) return false;
  out.assign(line.substr(0, at));
  out += keyword;
  AppendQuoted(out, itemName(arg->value));
  out += line.substr(start + arg->length);
  return true;
}

// "jobchange 7;" -> "JobChange Job_Knight;". Only a real constant is written
// into code: a number outside the table or an entry that is no identifier
// leaves the line as it is.
bool FixJobArgument(std::string_view line, size_t at, std::string& out) {
  constexpr std::string_view kKeyword = "jobchange ";
  const size_t start = at + kKeyword.size();
  const auto arg = ReadArgument(line, start, ';');
  if (!arg) return false;
  const std::string_view job = JobNameFor(arg->value);
  if (!IsIdentifier(job)) return false;
  out.assign(line.substr(0, at));
  out += "JobChange ";
  out += job;
  out += line.substr(start + arg->length);
  return true;
}

// Every count call of the line, left to right.
bool FixCountItemCalls(std::string_view line, const ItemNaming& itemName, std::string& out) {
  const std::string call = std::string(kCountKeyword) + '(';
  out.clear();
  std::string_view rest = line;
  // Where the next call with "(" starts, in line; found again only once the
  // search is past it, so a line of keywords without calls stays linear.
  size_t nextCall = line.find(call);
  for (size_t q; (q = rest.find(kCountKeyword)) != std::string_view::npos;) {
    out += rest.substr(0, q);
    rest.remove_prefix(q);
    const size_t offset = static_cast<size_t>(rest.data() - line.data());
    if (nextCall != std::string_view::npos && nextCall < offset) nextCall = line.find(call, offset);
    const size_t at = nextCall == std::string_view::npos ? nextCall : nextCall - offset;
    const CountCallFix fixed = FixCountCallAt(rest, kCountKeyword, at, itemName);
    out += fixed.text;
    rest.remove_prefix(fixed.consumed);
  }
  out += rest;
  return out != line;
}

bool FixLine(std::string_view line, std::string_view searchCopy, const ItemNaming& itemName, std::string& out) {
  for (std::string_view keyword : {std::string_view("getitem "), std::string_view("delitem ")}) {
    if (const size_t at = searchCopy.find(keyword); at != std::string_view::npos) {
      return FixItemArgument(line, at, keyword, itemName, out);
    }
  }
  if (const size_t at = searchCopy.find("jobchange "); at != std::string_view::npos) {
    return FixJobArgument(line, at, out);
  }
  if (line.find(kCountKeyword) != std::string_view::npos) return FixCountItemCalls(line, itemName, out);
  return false;
}

}  // namespace

CountCallFix FixCountItemCall(std::string_view text, std::string_view keyword, const ItemNaming& itemName) {
  return FixCountCallAt(text, keyword, text.find(std::string(keyword) + '('), itemName);
}

CountCallFix FixCountCallAt(std::string_view text, std::string_view keyword, size_t at, const ItemNaming& itemName) {
  const std::string call = std::string(keyword) + '(';
  // Without a call, the window is what follows the keyword that text begins with.
  const size_t start = at == std::string_view::npos ? keyword.size() : at + call.size();
  const auto arg = ReadArgument(text, start, ')');
  if (!arg) {
    const size_t pastKeyword = std::min(keyword.size() + 1, text.size());
    return {std::string(text.substr(0, pastKeyword)), pastKeyword};
  }
  const std::string_view head = at == std::string_view::npos ? std::string_view() : text.substr(0, at);
  CountCallFix fixed{std::string(head), start + arg->length};
  fixed.text += call;
  // The search goes on after the name: a name that holds a count call itself
  // is not rewritten again.
  AppendQuoted(fixed.text, itemName(arg->value));
  return fixed;
}

void FixScript(LineList& text, const ItemNaming& itemName) {
  std::string searchCopy;
  std::string built;
  for (int i = 0; i < text.Count(); ++i) {
    const std::string_view line = text.Line(i);
    if (line.empty()) continue;
    AnsiLowerCaseInto(searchCopy, line);
    if (FixLine(line, searchCopy, itemName, built)) ReplaceIfChanged(text, i, built);
  }
}

}  // namespace vt
