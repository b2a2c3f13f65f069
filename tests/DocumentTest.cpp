// The working text: load, a command, undo, redo and save, each byte for byte
// against the files, the state of unsaved work through them, and what the
// undo history holds.
#include <gtest/gtest.h>

#include <random>

#include "TestSupport.h"
#include "commands/CommandTable.h"
#include "document/Document.h"
#include "files/Errors.h"
#include "text/AnsiCodePage.h"

namespace vt {
namespace {

using test::ReadBytes;
using test::StopAt;
using test::TempDir;
using test::WriteBytes;
using Lines = std::vector<std::string>;

Lines LinesOf(const Document& d) {
  Lines lines;
  for (int i = 0; i < d.Count(); ++i) lines.emplace_back(d.Line(i));
  return lines;
}

// The mob-db command over the document, with the sample dictionaries, as
// one step of its history.
void TranslateMobDb(Document& document) {
  NameTables tables;
  LineBuffer view;
  SilentPrompt prompt;
  SilentLog log;
  LoadMobDictionary(view, tables, {VT_SAMPLE_DIC, ServerMode::Renewal, ""}, prompt);
  const Command& command = *FindCommand("mob-db");
  document.BeginStep();
  ASSERT_EQ(RunCommand(command, {document, tables, log, prompt, ItemNameStyle::Alias, AnsiCodePage(1252),
                                 document.Path(), nullptr}),
            CommandEnd::Done);
  document.EndStep("Translate Mob_DB");
}

// In each form of the database: a YAML or libconfig one is taken whole by the
// command, and its edit is still one step.
TEST(Document, LoadCommandUndoRedoAndSaveAreByteForByte) {
  for (const std::string form : {"realistic", "yaml", "conf"}) {
    SCOPED_TRACE(form);
    const std::string folder = std::string(VT_TEST_DATA) + "/mob-db/" + form + "/";
    const std::string input = ReadBytes(folder + "input.txt");
    const std::string expected = ReadBytes(folder + "expected.txt");
    TempDir dir;
    const std::string path = dir.File("mob_db.txt");
    WriteBytes(path, input);

    Document document;
    document.Load(path);
    EXPECT_EQ(document.Path(), path);
    document.SaveAs(dir.File("loaded.txt"));
    EXPECT_EQ(ReadBytes(dir.File("loaded.txt")), input);

    TranslateMobDb(document);
    ASSERT_TRUE(document.CanUndo());
    EXPECT_EQ(document.UndoName(), "Translate Mob_DB");
    document.SaveAs(dir.File("translated.txt"));
    EXPECT_EQ(ReadBytes(dir.File("translated.txt")), expected);

    document.Undo();
    EXPECT_FALSE(document.CanUndo());
    EXPECT_EQ(document.RedoName(), "Translate Mob_DB");
    document.SaveAs(dir.File("undone.txt"));
    EXPECT_EQ(ReadBytes(dir.File("undone.txt")), input);
    document.Redo();
    document.SaveAs(dir.File("redone.txt"));
    EXPECT_EQ(ReadBytes(dir.File("redone.txt")), expected);
    EXPECT_EQ(document.Path(), dir.File("redone.txt"));  // the document takes the name it is saved under
  }
}

TEST(Document, UnsavedWorkThroughUndoRedoAndSaves) {
  TempDir dir;
  WriteBytes(dir.File("a.txt"), "one\ntwo\nthree\n");
  Document document;
  document.Load(dir.File("a.txt"));
  EXPECT_FALSE(document.Modified());

  const auto step = [&](int line, const std::string& text) {
    document.BeginStep();
    document.Replace(line, text);
    document.EndStep("edit " + text);
  };
  step(0, "ONE");
  EXPECT_TRUE(document.Modified());
  document.Undo();
  EXPECT_FALSE(document.Modified());  // back at what was loaded
  document.Redo();
  EXPECT_TRUE(document.Modified());

  document.SaveAs(dir.File("b.txt"));
  EXPECT_FALSE(document.Modified());
  step(1, "TWO");
  document.Undo();
  EXPECT_FALSE(document.Modified());  // back at the saved point
  document.Undo();
  EXPECT_TRUE(document.Modified());  // before it

  // A new step where the saved text was a redo away: it cannot come back.
  step(2, "THREE");
  EXPECT_TRUE(document.Modified());  // as many steps done as at the save, but not the same ones
  EXPECT_FALSE(document.CanRedo());
  document.Undo();
  EXPECT_TRUE(document.Modified());
  EXPECT_EQ(LinesOf(document), (Lines{"one", "two", "three"}));

  // A step that replaced nothing is none, and keeps what could be redone.
  document.BeginStep();
  EXPECT_EQ(document.EndStep("nothing"), 0);
  EXPECT_TRUE(document.CanRedo());

  // Loading starts again.
  document.Load(dir.File("b.txt"));
  EXPECT_FALSE(document.CanUndo() || document.CanRedo() || document.Modified());
  EXPECT_EQ(LinesOf(document), (Lines{"ONE", "two", "three"}));
}

TEST(Document, AFailedSaveKeepsTheWorkUnsavedAndUndoable) {
  TempDir dir;
  WriteBytes(dir.File("a.txt"), "one\r\ntwo");
  Document document;
  document.Load(dir.File("a.txt"));
  document.BeginStep();
  document.Replace(1, "TWO");
  document.EndStep("edit");

  const std::string nowhere = dir.File("no such folder/a.txt");
  EXPECT_THROW(document.SaveAs(nowhere), FileCreateError);
  EXPECT_TRUE(document.Modified());
  EXPECT_EQ(document.Path(), dir.File("a.txt"));
  EXPECT_EQ(ReadBytes(dir.File("a.txt")), "one\r\ntwo");

  document.Undo();
  EXPECT_FALSE(document.Modified());
  document.SaveAs(dir.File("c.txt"));
  EXPECT_EQ(ReadBytes(dir.File("c.txt")), "one\r\ntwo");  // its breaks, and no break after the last line

  EXPECT_THROW(document.Load(dir.File("missing.txt")), FileOpenError);
  EXPECT_EQ(LinesOf(document), (Lines{"one", "two"}));  // a load that fails changes nothing
  EXPECT_TRUE(document.CanRedo());
}

TEST(Document, UndoAndRedoTakeBackAnyOrderOfReplacements) {
  // Lines replaced once, twice in a row, again later, out of order, emptied
  // and made longer, over several steps undone and redone in turn.
  std::mt19937 random(7);
  TempDir dir;
  for (int round = 0; round < 30; ++round) {
    std::string bytes;
    for (int i = 0; i < 20; ++i) bytes += std::string(random() % 12, static_cast<char>('a' + i)) + "\n";
    WriteBytes(dir.File("r.txt"), bytes);
    Document document;
    document.Load(dir.File("r.txt"));
    std::vector<Lines> states = {LinesOf(document)};
    for (int s = 0; s < 4; ++s) {
      document.BeginStep();
      for (int k = 0; k < 15; ++k) {
        const int line = static_cast<int>(random() % 20);
        document.Replace(line, std::string(random() % 40, static_cast<char>('A' + k % 26)));
        if (k % 7 == 0) document.Replace(line, "again " + std::to_string(k));
      }
      document.EndStep("step " + std::to_string(s));
      states.push_back(LinesOf(document));
    }
    for (int s = 4; s > 0; --s) {
      document.Undo();
      ASSERT_EQ(LinesOf(document), states[static_cast<size_t>(s - 1)]) << "round " << round;
    }
    for (int s = 1; s <= 4; ++s) {
      document.Redo();
      ASSERT_EQ(LinesOf(document), states[static_cast<size_t>(s)]) << "round " << round;
    }
  }
}

// The window repaints the lines from the first to the last a change
// touched, in whatever order they were replaced, undone or redone.
TEST(Document, TheChangedLinesSpanEveryLineTouched) {
  TempDir dir;
  WriteBytes(dir.File("a.txt"), "0\n1\n2\n3\n4\n5\n6\n");
  Document document;
  document.Load(dir.File("a.txt"));
  EXPECT_TRUE(document.TakeChangedLines().Empty());
  document.BeginStep();
  document.Replace(5, "five");
  document.Replace(2, "two");
  document.EndStep("edit");
  const auto expectTwoToFive = [&document](const char* after) {
    const LineRange changed = document.TakeChangedLines();
    EXPECT_EQ(changed.first, 2) << after;
    EXPECT_EQ(changed.last, 5) << after;
    EXPECT_TRUE(document.TakeChangedLines().Empty()) << after;
  };
  expectTwoToFive("the step");
  document.Undo();
  expectTwoToFive("undo");
  document.Redo();
  expectTwoToFive("redo");
}

TEST(Document, AStepOfAMillionLinesHoldsTheirPlacesNotTheirText) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 1000000; ++i) bytes += "1001,SLIME,Slime,Slime,1,50,0,2,1\n";
  WriteBytes(dir.File("big.txt"), bytes);
  Document document;
  document.Load(dir.File("big.txt"));
  document.BeginStep();
  for (int i = 0; i < document.Count(); ++i) document.Replace(i, "1001,SLIME,Green Slime,Green Slime,1,50,0,2,1");
  EXPECT_EQ(document.EndStep("rename"), 1000000);
  EXPECT_LT(document.HistoryBytes(), 32u << 20);
  document.Undo();
  EXPECT_EQ(document.Line(999999), "1001,SLIME,Slime,Slime,1,50,0,2,1");
  EXPECT_LT(document.HistoryBytes(), 32u << 20);  // undone, the step holds the new texts' places instead
  const LineRange changed = document.TakeChangedLines();
  EXPECT_EQ(changed.first, 0);
  EXPECT_EQ(changed.last, 999999);
  EXPECT_TRUE(document.TakeChangedLines().Empty());
}

// Every command that rewrites, stopped halfway through a text it rewrites
// line by line: the text and the history stand as before it ran. Run to its
// end, it reports the whole text done.
TEST(Document, ACommandStoppedHalfwayLeavesNothingBehind) {
  TempDir dir;
  const int count = 3 * ProgressLines::kReportEvery;
  const std::pair<const char*, std::string> cases[] = {
      {"mob-db", "1002,PORING,x,1"},          {"item-db", "501,Red_Potion,x,0"},
      {"mob-list", "1002,x,5"},               {"item-list", "501,x,1"},
      {"spawn", "m,1,1\tmonster\tx\t1002,5"}, {"fix-script", "getitem 501,1;"},
      {"add-comments", "getitem 501,1;"},
  };
  NameTables tables;
  LineBuffer mobs, items;
  SilentPrompt prompt;
  SilentLog log;
  LoadMobDictionary(mobs, tables, {VT_SAMPLE_DIC, ServerMode::Renewal, ""}, prompt);
  LoadItemDictionary(items, tables, {VT_SAMPLE_DIC, ServerMode::Renewal, ""}, prompt);
  for (const auto& [name, line] : cases) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += line + "\n";
    WriteBytes(dir.File("text.txt"), bytes);
    Document document;
    document.Load(dir.File("text.txt"));
    const Lines before = LinesOf(document);
    const Command& command = *FindCommand(name);
    StopAt stop(ProgressLines::kReportEvery);
    CommandContext context{document, tables, log, prompt, ItemNameStyle::Alias, AnsiCodePage(1252),
                           document.Path(), nullptr};
    context.progress = &stop;
    document.BeginStep();
    EXPECT_THROW(RunCommand(command, context), Cancelled) << name;
    EXPECT_NE(LinesOf(document)[0], line) << name << ": the command rewrote nothing before it stopped";
    document.AbandonStep();
    EXPECT_TRUE(LinesOf(document) == before) << name;
    EXPECT_FALSE(document.CanUndo()) << name;
    EXPECT_FALSE(document.Modified()) << name;
    EXPECT_EQ(document.TakeChangedLines().first, 0) << name;  // what the view must show again
    EXPECT_EQ(stop.reports.front(), std::make_pair(int64_t{0}, int64_t{count})) << name;
    EXPECT_EQ(stop.reports.back().first, ProgressLines::kReportEvery) << name;

    StopAt never(count + 1);
    context.progress = &never;
    document.BeginStep();
    EXPECT_EQ(RunCommand(command, context), CommandEnd::Done) << name;
    EXPECT_EQ(document.EndStep(name), count) << name;
    // Lines 0, 16384, 32768 and the line past the last (a database command
    // looks at line 0 twice: once to tell its form), then the end.
    std::vector<int64_t> reached;
    for (const auto& [done, total] : never.reports) {
      if (reached.empty() || reached.back() != done) reached.push_back(done);
    }
    const int k = ProgressLines::kReportEvery;
    EXPECT_EQ(reached, (std::vector<int64_t>{0, k, 2 * k, 3 * k})) << name;
    EXPECT_EQ(never.reports.back(), std::make_pair(int64_t{count}, int64_t{count})) << name;
  }
}

// Watching a command changes nothing it does: a database taken whole, and
// a script whose lone CR the linter must see.
TEST(Document, AWatchedCommandDoesWhatAnUnwatchedOneDoes) {
  TempDir dir;
  const std::pair<const char*, std::string> cases[] = {
      {"mob-db", "Body:\n  - Id: 1002\n    AegisName: PORING\n    Name: x\n"},
      {"lint-script", "prontera,1,1,4\tscript\tA\t100,{\n\tmes \"a\"; // b\rc\n\tmes \"b\"\n}\n"},
  };
  NameTables tables;
  LineBuffer mobs, items;
  SilentPrompt prompt;
  LoadMobDictionary(mobs, tables, {VT_SAMPLE_DIC, ServerMode::Renewal, ""}, prompt);
  LoadItemDictionary(items, tables, {VT_SAMPLE_DIC, ServerMode::Renewal, ""}, prompt);
  for (const auto& [name, bytes] : cases) {
    std::vector<Lines> texts;
    std::vector<std::vector<test::Entry>> logs;
    for (const bool watched : {false, true}) {
      WriteBytes(dir.File("text.txt"), bytes);
      Document document;
      document.Load(dir.File("text.txt"));
      test::RecordingLog log;
      StopAt never(1 << 30);
      const Command& command = *FindCommand(name);
      const std::unique_ptr<CommandCall> call = StartCall(command, tables, {});
      CommandContext context{document, tables, log, prompt, ItemNameStyle::Alias, AnsiCodePage(1252),
                             document.Path(), call.get()};
      if (watched) context.progress = &never;
      document.BeginStep();
      EXPECT_EQ(RunCommand(command, context), CommandEnd::Done) << name;
      document.EndStep(name);
      texts.push_back(LinesOf(document));
      logs.push_back(log.entries);
    }
    EXPECT_EQ(texts[1], texts[0]) << name;
    EXPECT_EQ(logs[1], logs[0]) << name;
  }
}

}  // namespace
}  // namespace vt
