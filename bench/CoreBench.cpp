// Lines per second of each core command over an in-memory text.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>

#include "commands/CommandTable.h"
#include "dict/Dictionaries.h"
#include "script/CommentWriter.h"
#include "script/ScriptFixer.h"
#include "script/ScriptLinter.h"
#include "text/AnsiCodePage.h"
#include "text/TextFile.h"

namespace {

// The line count of every generated text, and the number each run's items are multiplied by, so
// the reported rate is lines per second.
constexpr int kLines = 100000;

// One prompt and one log serve every benchmark and every iteration.
vt::SilentPrompt prompt;
vt::SilentLog log;

const vt::NameTables& Tables() {
  // A function-local static, built on the first call only, so setting up the tables stays outside
  // every timed loop; later calls return the same object.
  static const vt::NameTables tables = [] {
    vt::NameTables t;
    // 2,000 monster names, for IDs 0 to 1999.
    for (int id = 0; id < 2000; id += 1) t.MobNames.Set(id, "Monster " + std::to_string(id));
    // Even IDs only, 0 to 19998: 10,000 names and aliases, leaving every odd ID unnamed, so
    // lookups both hit and miss.
    for (int id = 0; id < 20000; id += 2) {
      t.ItemNames.Set(id, "Item " + std::to_string(id));
      t.ItemAliases.Set(id, "Item_" + std::to_string(id));
    }
    return t;
  }();
  return tables;
}

std::vector<std::string> Text(const std::vector<std::string>& patterns) {
  std::vector<std::string> lines;
  lines.reserve(kLines);
  for (int i = 0; i < kLines; ++i) lines.push_back(patterns[static_cast<size_t>(i) % patterns.size()]);
  return lines;
}

// The table for code page 1252, looked up once at start.
const vt::AnsiCodePageTable& kCodePage = vt::AnsiCodePage(1252);

// A full record, a short one, a comment and an empty line, so each command meets lines it rewrites
// and lines it passes over.
const std::vector<std::string> kMobDb = {"1002,PORING,Poring,1,50,0,2,1,1,7,10,0,5,1,1,1,6,1,10,12",
                                         "1999,SOME_ALIAS,x,99,9999,0,0", "// comment", ""};
const std::vector<std::string> kItems = {"501,Red_Potion,x,0,50,,70", "12345,Box,y,2,1000,,200,,,,,0xFFFFFFFF,7,2"};
const std::vector<std::string> kSpawn = {"prt_fild08,0,0,0,0\tmonster\tPoring\t1002,70,0,0,0"};
const std::vector<std::string> kList = {"1002,x,500", "0,x,1113", "501,x,5"};
const std::vector<std::string> kScript = {"prontera,150,150,4\tscript\tHealer\t100,{",
                                          "\tgetitem 501,5;",
                                          "\tif (countitem(502) > 1) goto L_x;",
                                          "\tjobchange 7;",
                                          "\tmes \"Hello, traveller!\";",
                                          "}",
                                          "\tclose;"};

// The lines each command is measured on; a command not named here works on
// NPC scripts.
const std::vector<std::string>& SampleLines(std::string_view batchName) {
  // The string_view keys point at string literals, which live for the whole program.
  static const std::map<std::string_view, const std::vector<std::string>*> samples = {
      {"spawn", &kSpawn}, {"mob-db", &kMobDb}, {"mob-list", &kList}, {"item-db", &kItems}, {"item-list", &kList}};
  const auto it = samples.find(batchName);
  // Any name not listed falls back to kScript.
  return it == samples.end() ? kScript : *it->second;
}

// One command of the table over kLines lines.
void BM_Command(benchmark::State& state, const vt::Command& command) {
  // Built once; each iteration copies it, so every run starts from the same text before any
  // rewriting.
  const std::vector<std::string> original = Text(SampleLines(command.batchName));
  const std::string file = "bench.txt";
  for (auto _ : state) {
    // Copying the 100,000 lines and StartCall's setup are left out of the time.
    state.PauseTiming();
    vt::LineBuffer text(original);
    const std::unique_ptr<vt::CommandCall> call = vt::StartCall(command, Tables());
    state.ResumeTiming();
    // The measured step: one whole command over the buffer, with items named by alias.
    vt::RunCommand(command, {text, Tables(), log, prompt, vt::ItemNameStyle::Alias, kCodePage, file, call.get()});
    // Reading the last line keeps the rewritten text in use, so the optimizer cannot drop the
    // work.
    benchmark::DoNotOptimize(text.Line(text.Count() - 1).data());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

// Splitting a file into lines, with each kind of line break.
void BM_Split(benchmark::State& state) {
  // range(0) picks the break: 0 is CRLF, 1 is LF, 2 is CR, matching Arg(0), Arg(1) and Arg(2).
  const char* breaks[] = {"\r\n", "\n", "\r"};
  std::string bytes;
  // The last line ends in a break too.
  for (int i = 0; i < kLines; ++i) bytes.append("1002,PORING,Poring,1,50,0,2,1").append(breaks[state.range(0)]);
  for (auto _ : state) benchmark::DoNotOptimize(vt::TextLines::Split(bytes).Count());
  state.SetItemsProcessed(state.iterations() * kLines);
}

// One line of a megabyte full of count calls: the script tools stay linear.
void BM_LongLineOfCountCalls(benchmark::State& state) {
  std::string line;
  while (line.size() < (1u << 20)) line += state.range(0) == 0 ? "countitem(501) " : "countitem ";
  const vt::ItemNaming naming{Tables(), vt::ItemNameStyle::Alias};
  for (auto _ : state) {
    // The fixer rewrites the buffer, so each iteration starts from a fresh copy, and that copy is
    // timed as well.
    vt::LineBuffer text(std::vector<std::string>{line});
    vt::FixScript(text, naming, log, kCodePage);
    vt::AddComments(text, naming, log, kCodePage);
  }
  // Counted in bytes, not lines, since the text is a single line.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}

class CountingLog : public vt::Log {
 public:
  // Clear does nothing, so entries only grows; a new CountingLog each iteration keeps the count to
  // one run.
  void Clear() override {}
  void Add(vt::EntryText, int, vt::EntryKind) override { ++entries; }
  int64_t entries = 0;
};

// The linter as the batch front end runs it, file read included, over the
// 1,000,000-line NPC folder and the dictionaries of vt-bench-gen in the
// folder $VT_BENCH_DATA. The folder is clean: "problems" must read 0.
void BM_LintScriptFile(benchmark::State& state) {
  const char* dir = std::getenv("VT_BENCH_DATA");
  // Without the folder the benchmark is skipped with this message instead of running.
  if (!dir) return state.SkipWithError("VT_BENCH_DATA names no folder written by vt-bench-gen");
  vt::NameTables tables;
  vt::LineBuffer mobView, itemView;
  // The dic folder under VT_BENCH_DATA, where vt-bench-gen writes its two dictionaries.
  const vt::DictionarySource source(std::string(dir) + "/dic");
  // If either dictionary loads incompletely, the benchmark is skipped.
  if (!vt::LoadMobDictionary(mobView, tables, source, prompt).complete ||
      !vt::LoadItemDictionary(itemView, tables, source, prompt).complete) {
    return state.SkipWithError("the dictionaries did not load");
  }
  const std::string path = std::string(dir) + "/npc_folder.txt";
  int64_t lines = 0, problems = 0;
  for (auto _ : state) {
    // The file read sits inside the timed loop, as it does in the batch front end.
    const vt::LineBuffer text(vt::ReadTextFile(path));
    CountingLog found;
    vt::ScriptLinter(tables).Lint(path, text, found);
    // Lines add up over all iterations, so SetItemsProcessed gets the total.
    lines += text.Count();
    // Only the last iteration's count is kept.
    problems = found.entries;
  }
  state.SetItemsProcessed(lines);
  state.counters["problems"] = static_cast<double>(problems);
}

// BM_Command is not registered here but in main, once for each command.
BENCHMARK(BM_LintScriptFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongLineOfCountCalls)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Split)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  // One benchmark for each command, named BM_Command/ plus its batch name, e.g. BM_Command/mob-db.
  for (const vt::Command& command : vt::Commands()) {
    benchmark::RegisterBenchmark(("BM_Command/" + std::string(command.batchName)).c_str(), BM_Command, command)
        ->Unit(benchmark::kMillisecond);
  }
  // Called after the loop, so filters given on the command line also see the benchmarks registered
  // there.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
