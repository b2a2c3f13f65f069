// One translator over arbitrary lines and a small dictionary, chosen at build
// time by VT_FUZZ_TRANSLATOR: 0 spawn, 1 mob-db, 2 mob-list, 3 item-db,
// 4 item-list.
#include "FuzzSupport.h"
#include "text/TextOps.h"
#include "translate/Translators.h"

namespace {

using namespace vt;

struct Translator {
  void (*run)(LineList&, const NameTables&, Prompt&);
  char delimiter;
  size_t delimitersNeeded;  // fewer: the line is left alone
  int firstKept;            // the head: up to and including this delimiter
  int tailFrom;             // the tail: from this delimiter on (0: the last one)
};

constexpr Translator kTranslators[] = {
    {TranslateSpawn, '\t', 2, -1, 0},
    {TranslateMobDb, ',', 2, 2, 3},
    {TranslateMobBranch, ',', 1, 1, 2},
    {TranslateItemDb, ',', 2, 2, 3},
    {TranslateItemBox, ',', 1, 1, 2},
};
constexpr Translator kT = kTranslators[VT_FUZZ_TRANSLATOR];

bool LeftAlone(const std::string& line) {
  return ExtractField(line, ',', 1).empty() || LeftStr(line, 2) == "//" ||
         fuzz::CountOf(line, kT.delimiter) < kT.delimitersNeeded;
}

// The bytes before and after the name field, which a rewrite keeps.
std::pair<std::string, std::string> Outside(const std::string& line) {
  if (kT.firstKept < 0) {  // spawn: up to the second-to-last TAB, from the last TAB
    const size_t last = line.rfind('\t');
    const size_t earlier = line.rfind('\t', last - 1);
    return {line.substr(0, earlier + 1), line.substr(last)};
  }
  const size_t head = static_cast<size_t>(DelimiterPos(line, kT.delimiter, kT.firstKept));
  const size_t tail = static_cast<size_t>(DelimiterPos(line, kT.delimiter, kT.tailFrom));
  return {line.substr(0, head), tail <= line.size() ? line.substr(tail - 1) : std::string()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Input in = fuzz::Decode(data, size);
  LineBuffer text(in.lines);
  fuzz::RecordingPrompt prompt;
  kT.run(text, in.tables, prompt);
  const std::vector<std::string> once = text.Lines();
  fuzz::Check(once.size() == in.lines.size(), "the line count stays");
  for (size_t i = 0; i < once.size(); ++i) {
    if (LeftAlone(in.lines[i]) || once[i] == in.lines[i]) {
      fuzz::Check(once[i] == in.lines[i], "a line without a name column is left alone");
      continue;
    }
    const auto [head, tail] = Outside(in.lines[i]);
    fuzz::Check(once[i].compare(0, head.size(), head) == 0, "the bytes before the name are kept");
    fuzz::Check(once[i].size() >= head.size() + tail.size() &&
                    once[i].compare(once[i].size() - tail.size(), tail.size(), tail) == 0,
                "the bytes after the name are kept");
  }
  if (in.plainDictionary) {
    kT.run(text, in.tables, prompt);
    fuzz::Check(text.Lines() == once, "a second run changes nothing");
  }
  return 0;
}
