// What a command did: the changes an undo step holds, and its summary line.
#include <gtest/gtest.h>

#include <random>

#include "text/CommandSummary.h"
#include "text/LineChanges.h"

namespace vt {
namespace {

using Lines = std::vector<std::string>;

// Records into `changes` what a command replaces, as the window's text list does.
class RecordingLines : public LineBuffer {
 public:
  RecordingLines(const std::vector<std::string>& lines, LineChanges& changes) : LineBuffer(lines), changes_(changes) {}
  // Records the line's old text before replacing it; in the other order, Line(i) would already
  // hold the new text.
  void Replace(int i, std::string_view text) override {
    changes_.Record(i, Line(i));
    LineBuffer::Replace(i, text);
  }

 private:
  // Held by reference, so the LineChanges must outlive this buffer.
  LineChanges& changes_;
};

TEST(LineChanges, ExchangeUndoesAndRedoesAnyOrderOfReplacements) {
  // Lines replaced once, twice in a row, again later, out of order, emptied
  // and made longer.
  std::mt19937 random(7);
  // The generator has a fixed seed, so every round is the same on each run.
  for (int round = 0; round < 50; ++round) {
    Lines before;
    for (int i = 0; i < 20; ++i) before.push_back(std::string(random() % 12, static_cast<char>('a' + i)));
    LineChanges changes;
    RecordingLines text(before, changes);
    for (int k = 0; k < 30; ++k) {
      const int line = static_cast<int>(random() % 20);
      text.Replace(line, std::string(random() % 40, static_cast<char>('A' + k % 26)));
      // For k = 0, 7, 14, 21 and 28, the same line is replaced a second time at once.
      if (k % 7 == 0) text.Replace(line, "again " + std::to_string(k));
    }
    const Lines after = text.Lines();
    // Sealed once recording ends, and before any exchange.
    changes.Seal();

    LineBuffer plain(after);
    for (int undo = 0; undo < 3; ++undo) {
      // Each exchange swaps the held texts with the buffer's, so the same object undoes and redoes
      // in turn; three rounds show it keeps alternating.
      changes.Exchange(plain);
      ASSERT_EQ(plain.Lines(), before) << "round " << round;
      changes.Exchange(plain);
      ASSERT_EQ(plain.Lines(), after) << "round " << round;
    }
  }
}

TEST(LineChanges, HoldsTheOldTextsOfTheChangedLinesAndTheirIndexesOnly) {
  Lines text(100000, std::string(60, 'o'));
  LineChanges changes;
  RecordingLines lines(text, changes);
  for (int i = 0; i < 100000; i += 10) {
    lines.Replace(i, std::string(90, 'n'));
    lines.Replace(i, std::string(80, 'n'));  // replaced again: its first text is kept once
  }
  changes.Seal();
  // Every tenth of 100,000 lines gives 10,000 changed lines, each held once.
  EXPECT_EQ(changes.Count(), 10000);
  EXPECT_EQ(changes.TextBytes(), 10000u * 60);
  // Per line, 60 bytes of old text plus an index and a size, e.g. 10,000 × (60 + 4 + 8) = 720,000
  // where int is 4 bytes and size_t 8.
  const size_t bound = 10000u * (60 + sizeof(int) + sizeof(size_t));
  EXPECT_LE(changes.HeldBytes(), bound);

  // Undone, it holds the new texts instead, no more.
  LineBuffer plain(lines.Lines());
  changes.Exchange(plain);
  // After the exchange it holds the 80-byte texts last written, not the 90-byte ones replaced in
  // between.
  EXPECT_EQ(changes.TextBytes(), 10000u * 80);
  EXPECT_LE(changes.HeldBytes(), 10000u * (80 + sizeof(int) + sizeof(size_t)));
  EXPECT_EQ(plain.Lines(), text);
}

TEST(CommandSummary, SaysWhatACommandDid) {
  struct Case {
    CommandOutcome outcome;
    std::string command, summary;
  };
  // Builds the outcome of a command that rewrites lines; for one, problems are reported as lines
  // "kept".
  auto rewrote = [](int changed, int problems, bool stopped, double seconds) {
    CommandOutcome o;
    o.linesChanged = changed;
    o.problems = problems;
    o.stopped = stopped;
    o.seconds = seconds;
    return o;
  };
  // A command that only checks reports its problems instead of lines changed; 0.049 s prints
  // rounded as 0.05.
  CommandOutcome checked;
  checked.rewrites = false;
  checked.problems = 5;
  checked.seconds = 0.049;
  CommandOutcome clean = checked;
  clean.problems = 0;
  const std::vector<Case> cases = {
      {rewrote(7550, 3, false, 0.339), "Fix Script", "Fix Script: 7,550 lines changed, 3 kept, 0.34 s"},
      {rewrote(1, 0, false, 0), "Add Comments", "Add Comments: 1 line changed, 0.00 s"},
      {rewrote(0, 0, false, 0.01), "Translate ItemBox", "Translate ItemBox: no line changed, 0.01 s"},
      {rewrote(1000000, 0, true, 12.5), "Translate Mob_DB",
       "Translate Mob_DB: 1,000,000 lines changed, stopped by an error, 12.50 s"},
      {checked, "Check Script For Errors", "Check Script For Errors: 5 problems, 0.05 s"},
      {clean, "Check Script For Errors", "Check Script For Errors: no problems, 0.05 s"},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandSummary(c.command, c.outcome), c.summary);

  // Digits are grouped in threes from the right, and a minus sign stays in front of the first
  // group.
  const std::vector<std::pair<long long, std::string>> numbers = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {-1234567, "-1,234,567"}};
  for (const auto& [n, text] : numbers) EXPECT_EQ(WithThousands(n), text);
}

}  // namespace
}  // namespace vt
