#include "script/CommentWriter.h"

#include "dict/JobNames.h"
#include "script/ArgumentWindow.h"
#include "script/Keywords.h"
#include "script/LineProblem.h"
#include "text/AnsiCodePage.h"
#include "files/Errors.h"
#include "text/LineRewrite.h"

namespace vt {

namespace {

constexpr std::string_view kItemsMarker = "//Items:";
constexpr std::string_view kJobMarker = "// Job: ";
constexpr size_t kShortestComment = 10;  // "//Items:" and at least one item

// The line without the comments an earlier run appended.
std::string_view CutOldComments(std::string_view line) {
  line = line.substr(0, line.find(kItemsMarker));
  return line.substr(0, line.find(kJobMarker));
}

void AppendItem(std::string& comment, std::string_view name) {
  comment += ' ';
  comment += name;
  comment += ',';
}

// getitem / delitem: one item, the first call of the line.
void CommentItemArgument(std::string_view line, size_t at, const ItemNaming& itemName, std::string& comment) {
  // The keyword's 7 letters and any one character after them.
  const auto arg = ReadArgument(line, at + 8, ',');
  if (arg && arg->value >= 0) AppendItem(comment, itemName(arg->value));
}

void CommentJobArgument(std::string_view line, size_t at, std::string& comment) {
  const auto arg = ReadArgument(line, at + 10, ';');
  if (!arg) return;
  const std::string_view job = JobNameFor(arg->value);
  if (!job.empty()) comment.assign(kJobMarker).append(job);
}

// Every count call of the line, in order, found in its lowered copy as every
// keyword is; the window starts after the "(" that follows the keyword.
void CommentCountCalls(std::string_view line, std::string_view searchCopy, const ItemNaming& itemName,
                       std::string& comment) {
  for (size_t q = FindCountCall(searchCopy); q != std::string_view::npos;
       q = FindCountCall(searchCopy, q + kCountKeyword.size())) {
    const size_t paren = line.find('(', q + kCountKeyword.size());
    if (const auto arg = ReadArgument(line, paren + 1, ')')) AppendItem(comment, itemName(arg->value));
  }
}

void BuildComment(std::string_view line, std::string_view searchCopy, const ItemNaming& itemName,
                  std::string& comment) {
  for (std::string_view keyword : {std::string_view("getitem"), std::string_view("delitem")}) {
    if (const size_t at = FindKeyword(searchCopy, keyword); at != std::string_view::npos) {
      return CommentItemArgument(line, at, itemName, comment);
    }
  }
  if (const size_t at = FindKeyword(searchCopy, "jobchange"); at != std::string_view::npos) {
    return CommentJobArgument(line, at, comment);
  }
  CommentCountCalls(line, searchCopy, itemName, comment);
}

}  // namespace

void AddComments(LineList& text, const ItemNaming& itemName, Log& log, const AnsiCodePageTable& codePage) {
  log.Clear();
  std::string searchCopy;
  std::string comment;
  std::string built;
  for (int i = 0; text.HasLine(i); ++i) {
    const std::string_view cut = CutOldComments(text.Line(i));
    if (cut.empty()) continue;
    AnsiLowerCaseInto(searchCopy, cut, codePage);
    comment.assign(kItemsMarker);
    try {
      BuildComment(cut, searchCopy, itemName, comment);
    } catch (const ConversionError& error) {
      // A number that does not parse keeps its line as read, old comments
      // too; the next line is commented all the same. See docs/behaviour.md,
      // "A number that does not parse keeps its line".
      AddLineProblem(log, i, error.what());
      continue;
    }
    const bool commented = comment.size() >= kShortestComment;
    built.assign(cut);
    if (commented) built += comment;
    ReplaceIfChanged(text, i, built);
    if (commented) log.Add(comment.substr(2), i, EntryKind::Note);
  }
}

}  // namespace vt
