#include "script/ScriptChecker.h"

#include "text/AnsiCodePage.h"
#include "text/TextOps.h"

namespace vt {

namespace {

// Field 2 is "script" when split by TAB, or else when split by blank.
bool IsScriptHeader(std::string_view searchCopy) {
  return ExtractField(searchCopy, '\t', 2) == "script" || ExtractField(searchCopy, ' ', 2) == "script";
}

std::string Balances(int braces, int parens) { return IntToStr(braces) + "} (" + IntToStr(parens) + ")"; }

}  // namespace

void CheckScript(const LineList& text, Log& log, const AnsiCodePageTable& codePage) {
  log.Clear();
  int braces = 0;
  int parens = 0;
  std::string searchCopy;
  for (int i = 0; text.HasLine(i); ++i) {
    const std::string_view line = text.Line(i);
    if (line.empty()) continue;
    AnsiLowerCaseInto(searchCopy, line, codePage);
    const std::string lineNumber = IntToStr(i + 1);

    if (IsScriptHeader(searchCopy)) {
      const std::string name(ExtractField(line, '\t', 3));
      if (ExtractField(line, '\t', 4).empty()) {
        log.Add(name + " : No TABS #" + lineNumber, i, EntryKind::Problem);
      } else {
        // The balances of the block that ends here, since the previous header.
        if (braces != 0 || parens != 0) log.Add("* Odd N of {" + Balances(braces, parens), kNoLine, EntryKind::Problem);
        log.Add(name + " #" + lineNumber, i, EntryKind::Note);
      }
      braces = 0;
      parens = 0;
    }

    // A header's own "{" counts for the block it opens.
    if (searchCopy.find('{') != std::string_view::npos) ++braces;
    if (searchCopy.find('}') != std::string_view::npos) --braces;
    int tabs = 0;
    for (char c : searchCopy) {
      if (c == '(')
        ++parens;
      else if (c == ')')
        --parens;
      else if (c == '\t')
        ++tabs;
    }
    if (tabs != 3 && searchCopy.find("script") != std::string_view::npos) {
      log.Add("* Missing TAB #" + lineNumber, i, EntryKind::Problem);
    }
  }
  // See docs/behaviour.md, "The checker's last-block entry is Cyrillic".
  if (braces != 0 || parens != 0) {
    log.Add({std::string(kOddLastBlockPrefix) + Balances(braces, parens), kOddLastBlockCodePage}, kNoLine,
            EntryKind::Problem);
  }
}

}  // namespace vt
