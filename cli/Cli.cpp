#include "cli/Cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <sstream>

#include "commands/CommandTable.h"
#include "commands/ServerRun.h"
#include "dict/ClientNameTable.h"
#include "dict/DictionaryFiles.h"
#include "files/Errors.h"
#include "files/HeldOutput.h"
#include "files/Platform.h"
#include "text/AnsiCodePage.h"
#include "text/LineStream.h"
#include "text/Progress.h"
#include "text/TextSave.h"

namespace vt {

namespace {

constexpr std::string_view kUsage =
    "usage: vardanetool-cli [--dic DIR] [--mode renewal|pre-renewal] [--item-names FILE] [--names alias|name]\n"
    "                       [-o OUT | -i] COMMAND FILE...\n"
    "       vardanetool-cli --dic SERVER_ROOT [--mode renewal|pre-renewal] lint-script\n";

struct Options {
  DictionarySource dictionaries;
  ItemNameStyle style = ItemNameStyle::Alias;
  std::optional<std::string> output;
  bool inPlace = false;
  const Command* command = nullptr;
  std::vector<std::string> files;
};

// The command line as the parser fills it, before its words mean anything.
struct Arguments {
  std::string dic;
  std::string mode = "renewal";
  std::string itemNames;
  std::string names = "alias";
  std::string output;
  bool inPlace = false;
  std::string command;
  std::vector<std::string> files;
};

// A value from a fixed set; the parser prefixes the option's name.
CLI::Validator OneOf(std::string first, std::string second) {
  return CLI::Validator(
      [first, second](const std::string& value) {
        return value == first || value == second ? std::string() : "takes " + first + " or " + second;
      },
      "", "");
}

// --help: the usage lines first, then the description, the options and the
// footer as the parser writes them.
class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App*, std::string) const override { return ""; }
  std::string make_description(const CLI::App* app) const override {
    return std::string(kUsage) + app->get_description();
  }
};

std::string CommandList() {
  std::string list = "Commands (the file types of the window's GO choice):\n";
  size_t width = 0;
  for (const Command& c : Commands()) width = std::max(width, c.batchName.size());
  for (const Command& c : Commands()) {
    list += "  " + std::string(c.batchName) + std::string(width + 2 - c.batchName.size(), ' ') +
            std::string(c.summary) + '\n';
  }
  return list;
}

// The options, each once: the parser and --help both come from here.
std::unique_ptr<CLI::App> MakeParser(Arguments& a) {
  auto app = std::make_unique<CLI::App>(
      "\nRuns one command of the vardanetool window over text files, exactly as the window does.\n\n" + CommandList(),
      "vardanetool-cli");
  app->formatter(std::make_shared<HelpFormatter>());
  app->get_formatter()->column_width(22);
  app->set_help_flag();
  // An option given twice: the last one holds, as in most tools.
  app->option_defaults()
      ->group("Options, before or after COMMAND (\"--\" ends them)")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // Unknown options are told apart from files after parsing.
  app->allow_extras();
  app->add_option("--dic", a.dic,
                  "a dictionary folder (mob_db and item_db as .txt, .yml or .conf), or\n"
                  "a server's root folder (one holding db/), read as the server reads\n"
                  "it (default: dic/ beside the program, else " +
                      std::string(kUserDataFolderName) + kPathSeparator + "vardanetool" + kPathSeparator +
                      "dic,\n"
                      "else the installed samples)")
      ->option_text("DIR");
  app->add_option("--mode", a.mode,
                  "the databases a server root's YAML imports and db/re/ or\n"
                  "db/pre-re/ give (default: renewal)")
      ->option_text("renewal|pre-renewal")
      ->check(OneOf("renewal", "pre-renewal"));
  app->add_option("--item-names", a.itemNames,
                  "the client's item names (ID#Name# lines) over the dictionary's\n"
                  "(default: " +
                      std::string(kClientItemNameTable) + " in the --dic folder, if there)")
      ->option_text("FILE");
  app->add_option("--names", a.names, "item names written by the script commands (default: alias)")
      ->option_text("alias|name")
      ->check(OneOf("alias", "name"));
  app->add_option("-o", a.output, "write the text to OUT (one FILE)")->option_text("OUT");
  app->add_flag("-i", a.inPlace,
                "write each FILE over itself; a FILE in which no line changed is left\n"
                "untouched");
  app->add_flag("--help", "print this help and end");
  app->add_flag("--version", "print the version and end");
  // In the usage lines, not a section of their own.
  app->add_option("COMMAND", a.command)->group("");
  app->add_option("FILE", a.files)->group("");
  app->footer(
      "lint-script without FILE, given a server's root folder as --dic, lints the scripts that\n"
      "server loads, in its order, from its script lists (npc/re/scripts_main.conf, or\n"
      "npc/pre-re/ with --mode pre-renewal, else npc/scripts_main.conf); a listed file that is\n"
      "missing is a finding. With a server's root folder, a callfunc must name a function of a\n"
      "script the server loads or of a FILE.\n"
      "\nmob-db and item-db take databases in txt, YAML and libconfig form, told by their content;\n"
      "in the newer forms they rewrite each entry's Name and no other byte.\n"
      "\nWithout -o or -i the text goes to standard output. Every line ends with the line break\n"
      "that ended the file's first line (CR LF, LF or CR), and the last line ends as it did in\n"
      "the file. Messages go to standard error as FILE:LINE: TEXT, or FILE: TEXT when they\n"
      "concern no line; check-script and lint-script print their findings to standard output.\n"
      "\nExit status:\n"
      "  0  done, nothing reported\n"
      "  1  done, and a problem was reported: an Index Error in a command that goes on, a line\n"
      "     left unchanged because it cannot be translated safely, a finding of check-script or\n"
      "     lint-script\n"
      "  2  an error: a file or dictionary that cannot be read or written, a command that stopped\n"
      "     (nothing is written for that file, except on standard output when reading the file\n"
      "     fails after its text began to go out)");
  return app;
}

void PrintHelp(std::ostream& out) {
  Arguments unused;
  out << MakeParser(unused)->help();
}

// The parser's errors begin with the option's name and a colon: said the
// way the rest of our usage errors are.
std::string UsageText(const CLI::ParseError& error) {
  const std::string what = error.what();
  const size_t colon = what.find(": ");
  if (colon == std::string::npos) return what;
  const std::string option = what.substr(0, colon);
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) return option + " needs a value";
  return option + " " + what.substr(colon + 2);
}

int UsageError(std::ostream& err, const std::string& why) {
  err << "vardanetool-cli: " << why << '\n' << kUsage;
  return kExitError;
}

// Parses the arguments; nothing on a usage error (already reported).
// Options may come before or after COMMAND; after "--" every argument is a
// COMMAND or FILE, so a file may begin with "-".
std::optional<Options> Parse(const std::vector<std::string>& args, const std::string& defaultDic, std::ostream& err) {
  Arguments a;
  a.dic = defaultDic;
  const std::unique_ptr<CLI::App> parser = MakeParser(a);
  try {
    // The parser takes the arguments last first.
    parser->parse(std::vector<std::string>(args.rbegin(), args.rend()));
  } catch (const CLI::ParseError& error) {
    return UsageError(err, UsageText(error)), std::nullopt;
  }
  // The parser keeps the "--" it saw among what it did not take.
  for (const std::string& left : parser->remaining()) {
    if (left != "--") return UsageError(err, "unknown option " + left), std::nullopt;
  }
  Options o;
  o.dictionaries = {a.dic, a.mode == "renewal" ? ServerMode::Renewal : ServerMode::PreRenewal, a.itemNames};
  o.style = a.names == "alias" ? ItemNameStyle::Alias : ItemNameStyle::Name;
  if (parser->count("-o") > 0) o.output = a.output;
  o.inPlace = a.inPlace;
  o.files = a.files;
  if (a.command.empty() && parser->count("COMMAND") == 0) return UsageError(err, "no command given"), std::nullopt;
  o.command = FindCommand(a.command);
  if (!o.command) return UsageError(err, "unknown command " + a.command), std::nullopt;
  if (o.files.empty() && !(o.command->ReadsServerScripts() && IsServerRoot(o.dictionaries.folder))) {
    return UsageError(err, o.command->ReadsServerScripts() ? "no file given, and --dic is no server's root folder"
                                                           : "no file given"),
           std::nullopt;
  }
  if (o.output && o.inPlace) return UsageError(err, "-o and -i exclude each other"), std::nullopt;
  if (!o.command->Rewrites() && (o.output || o.inPlace)) {
    return UsageError(err, std::string(o.command->batchName) + " writes no text: no -o or -i"), std::nullopt;
  }
  if (o.output && o.files.size() > 1) return UsageError(err, "-o takes one FILE"), std::nullopt;
  if (o.command->Rewrites() && o.files.size() > 1 && !o.inPlace) {
    return UsageError(err, "several files need -i"), std::nullopt;
  }
  return o;
}

// How far a run has come, on standard error when a person reads it there:
// one line, drawn once the run has taken half a second and then at most ten
// times a second, erased before anything else is printed and when the run
// ends, so none of it stays among what the run printed.
class TerminalProgress : public Progress {
 public:
  TerminalProgress(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
  // What the next reports count: a file's bytes (shown as a percentage), or
  // a server's scripts.
  enum class Counting { Bytes, Scripts };
  void Begin(std::string what, Counting counting) {
    Erase();
    what_ = std::move(what);
    counting_ = counting;
    nextDraw_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  }
  void Report(int64_t done, int64_t total) override {
    const auto now = std::chrono::steady_clock::now();
    if (total <= 0 || now < nextDraw_) return;
    nextDraw_ = now + std::chrono::milliseconds(100);
    std::string line = what_ + ": ";
    line += counting_ == Counting::Scripts ? std::to_string(done) + " of " + std::to_string(total) + " scripts"
                                           : std::to_string(done * 100 / total) + "%";
    out_.flush();  // what the run printed goes before the line
    const size_t width = std::max(width_, line.size());
    line.resize(width, ' ');  // over a longer line before
    err_ << '\r' << line;
    err_.flush();
    width_ = width;
  }
  bool CancelRequested() const override { return false; }  // Ctrl+C ends the program
  void Erase() {
    if (width_ == 0) return;
    err_ << '\r' << std::string(width_, ' ') << '\r';
    err_.flush();
    width_ = 0;
  }

 private:
  std::ostream& out_;
  std::ostream& err_;
  std::string what_;
  Counting counting_ = Counting::Bytes;
  std::chrono::steady_clock::time_point nextDraw_;
  size_t width_ = 0;  // of the line shown; 0: none
};

// Prints "FILE:LINE: TEXT", or "FILE: TEXT" for no line, in one write: a run
// may print a line for every line of its file. A progress line shown is
// erased first.
class LinePrinter {
 public:
  LinePrinter(std::ostream& out, const std::string& file, TerminalProgress* progress = nullptr)
      : out_(out), file_(file), progress_(progress) {}
  void Print(int line, std::string_view text) {
    if (progress_) progress_->Erase();
    buffer_.clear();
    AppendFileLineText(buffer_, file_, line, text);
    buffer_ += '\n';
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  }

 private:
  std::ostream& out_;
  const std::string& file_;
  TerminalProgress* progress_;
  std::string buffer_;
};

// Log entries, printed as they come.
class PrintingLog : public Log {
 public:
  PrintingLog(std::ostream& out, const std::string& file, TerminalProgress* progress = nullptr)
      : printer_(out, file, progress) {}
  void Clear() override {}
  void Add(EntryText text, int line, EntryKind kind) override {
    if (IsProblem(kind)) problems_ = true;
    printer_.Print(line, PrintedBytes(text));
  }
  bool Problems() const { return problems_; }

 private:
  LinePrinter printer_;
  bool problems_ = false;
};

// A command's messages: each one is a problem, or the reason it stopped.
class PrintingPrompt : public Prompt {
 public:
  PrintingPrompt(std::ostream& err, const std::string& file, TerminalProgress* progress)
      : printer_(err, file, progress) {}
  void Show(const std::string& message, int line) override {
    printer_.Print(line, message);
    ++shown_;
  }
  int Shown() const { return shown_; }

 private:
  LinePrinter printer_;
  int shown_ = 0;
};

// The "Index Error" of a dictionary, printed once the file it stopped in is
// known.
class StopPrompt : public Prompt {
 public:
  void Show(const std::string& text, int line) override { shown_.emplace_back(line, text); }
  void PrintFor(const std::string& file, std::ostream& err) const {
    for (const auto& [line, text] : shown_) LinePrinter(err, file).Print(line, text);
  }

 private:
  std::vector<std::pair<int, std::string>> shown_;
};

// Loads one half of the dictionaries, printing what it tells; false after
// reporting why it could not.
bool LoadDictionary(const DictionarySource& source, bool mobs, NameTables& tables, std::ostream& err) {
  LineBuffer view;
  StopPrompt prompt;
  try {
    const DictionaryLoad load =
        mobs ? LoadMobDictionary(view, tables, source, prompt) : LoadItemDictionary(view, tables, source, prompt);
    for (const DictionaryNote& note : load.notes) LinePrinter(err, note.file).Print(note.line, note.text);
    if (!load.files.empty()) prompt.PrintFor(load.files.back(), err);
    return load.complete;
  } catch (const DictionaryError& error) {
    LinePrinter(err, error.File()).Print(error.Line(), error.what());
  } catch (const CommandError& error) {
    err << "vardanetool-cli: " << error.what() << '\n';
  }
  return false;
}

// Loads the dictionaries a command reads; false after reporting why not.
bool LoadDictionaries(const Options& o, NameTables& tables, std::ostream& err) {
  const Dictionary needed = o.command->dictionary;
  const bool mobs = needed == Dictionary::Mobs || needed == Dictionary::Both;
  const bool items = needed == Dictionary::Items || needed == Dictionary::Both;
  if (!mobs || !items) {
    return (!mobs || LoadDictionary(o.dictionaries, true, tables, err)) &&
           (!items || LoadDictionary(o.dictionaries, false, tables, err));
  }
  // Both: the items load on a thread of their own while the monsters load
  // (each half into its own tables); what the items' tell is printed after
  // the monsters', and only when those loaded, as if one came after the other.
  std::ostringstream itemsErr;
  std::future<bool> itemsLoaded = std::async(
      std::launch::async, [&o, &tables, &itemsErr] { return LoadDictionary(o.dictionaries, false, tables, itemsErr); });
  const bool mobsLoaded = LoadDictionary(o.dictionaries, true, tables, err);
  const bool itemsOk = itemsLoaded.get();
  if (!mobsLoaded) return false;
  err << itemsErr.str();
  return itemsOk;
}

// One command over one file, its messages printed as they come.
class FileRun {
 public:
  FileRun(const Options& o, const NameTables& tables, const AnsiCodePageTable& codePage, CommandCall* call,
          const std::string& file, std::ostream& out, std::ostream& err, TerminalProgress* progress)
      : o_(o),
        tables_(tables),
        codePage_(codePage),
        call_(call),
        file_(file),
        log_(o.command->Rewrites() ? err : out, file, progress),
        prompt_(err, file, progress) {}

  // Whether a message of the command may end it, and nothing may be written
  // then: known before the run, so the output is held while it may stop.
  bool MayStop() const { return o_.command->StopsOnMessage(); }
  // Runs the command over text; false when it stopped.
  bool Run(LineList& text) {
    return RunCommand(*o_.command, {text, tables_, log_, prompt_, o_.style, codePage_, file_, call_}) ==
           CommandEnd::Done;
  }
  int Status() const { return log_.Problems() || prompt_.Shown() > 0 ? kExitFindings : kExitOk; }

 private:
  const Options& o_;
  const NameTables& tables_;
  const AnsiCodePageTable& codePage_;
  CommandCall* call_;
  const std::string& file_;
  PrintingLog log_;
  PrintingPrompt prompt_;
};

// The text goes to a TextSave over target; false when the command stopped.
// With -i a file in which no line changed is left alone: its bytes and its
// time stamps stay. A target that cannot be written is reported after the
// command, as a text saved from memory would be: its messages come first,
// and a file that needs no rewriting is no error.
bool SaveText(const std::string& target, bool inPlace, LineReader& in, FileRun& run) {
  std::optional<TextSave> save;
  std::optional<FileCreateError> cannotSave;
  try {
    save.emplace(target);
  } catch (const FileCreateError& error) {
    cannotSave = error;
  }
  LineStream text(in, save ? &save->Writer() : nullptr);
  if (!run.Run(text)) return false;
  if (inPlace && !text.Changed()) return true;  // see docs/behaviour.md, "-i leaves unchanged files alone"
  if (cannotSave) throw *cannotSave;
  text.Finish();
  in.Close();  // before the rename over it, with -i
  save->Commit();
  return true;
}

// The text goes to standard output as the command leaves each line, so a pipe
// gets it before the file is read to its end; false when the command stopped.
// A command that may stop must not print a part of a file: its text is held
// until it is done, beyond a few megabytes in a temporary file, so the file
// is read and worked on once whatever its size.
bool PrintText(LineReader& in, FileRun& run, std::ostream& out) {
  const BlockWriter::Sink toOut = [&out](std::string_view bytes) {
    return static_cast<bool>(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
  };
  std::optional<HeldOutput> held;  // before the writer, which writes into it until it goes
  if (run.MayStop()) held.emplace();
  BlockWriter blocks(held ? BlockWriter::Sink([&held](std::string_view bytes) { return held->Take(bytes), true; })
                          : toOut);
  LineStream text(in, &blocks);
  if (!run.Run(text)) return false;
  text.Finish();
  blocks.Flush();
  if (held) held->SendTo(toOut);
  return true;
}

// One file, streamed: read a block at a time, handed to the command a line at
// a time and written out as the command leaves each line, so no file is held
// whole, whatever its size.
// progress: where how far it has come is shown, or null.
int RunOnFile(const Options& o, const NameTables& tables, const AnsiCodePageTable& codePage, CommandCall* call,
              const std::string& file, std::ostream& out, std::ostream& err, TerminalProgress* progress) {
  FileRun run(o, tables, codePage, call, file, out, err, progress);
  try {
    LineReader in(file);
    if (progress) {
      progress->Begin(file, TerminalProgress::Counting::Bytes);
      in.OnBlock([progress, &in](uint64_t read) {
        progress->Report(static_cast<int64_t>(read), static_cast<int64_t>(in.SizeHint()));
      });
    }
    if (!o.command->Rewrites()) {
      LineStream text(in, nullptr);
      run.Run(text);
    } else if (o.output || o.inPlace) {
      if (!SaveText(o.output ? *o.output : file, o.inPlace, in, run)) return kExitError;
    } else if (!PrintText(in, run, out)) {
      return kExitError;
    }
    return run.Status();
  } catch (const CommandError& error) {
    LinePrinter(err, file, progress).Print(kNoLine, error.what());
    return kExitError;
  }
}

// Standard output that cannot take what was written (a full disk, a closed
// pipe) is an error, not a silent loss.
bool Flushed(std::ostream& out, std::ostream& err) {
  if (out.flush()) return true;
  err << "vardanetool-cli: cannot write to standard output\n";
  return false;
}

// The findings of a run over a server's scripts, printed as a command that
// only reads prints its log; a file that cannot be read goes to standard
// error.
class PrintingServerReport : public ServerRunReport {
 public:
  PrintingServerReport(std::ostream& out, std::ostream& err, TerminalProgress* progress)
      : out_(out), err_(err), progress_(progress) {}
  void Finding(const std::string& file, int line, const EntryText& text, EntryKind kind) override {
    PrintingLog(out_, file, progress_).Add(text, line, kind);
  }
  void FileError(const std::string& file, const std::string& message) override {
    LinePrinter(err_, file, progress_).Print(kNoLine, message);
    errors_ = true;
  }
  bool Errors() const { return errors_; }

 private:
  std::ostream& out_;
  std::ostream& err_;
  TerminalProgress* progress_;
  bool errors_ = false;
};

// The command over the scripts the server at --dic loads, made before the
// dictionaries load; what made it fail is told only once they have loaded.
class ServerScriptsRun {
 public:
  ServerScriptsRun(const Options& o, const NameTables& tables) : folder_(o.dictionaries.folder) {
    try {
      run_.emplace(*o.command, tables, folder_, o.dictionaries.mode);
    } catch (const CommandError& error) {
      failure_ = error.what();
    }
  }

  // Its exit status. tablesLoaded returns once the dictionaries have loaded
  // and told what they tell, or throws.
  int Run(std::ostream& out, std::ostream& err, TerminalProgress* progress, const std::function<void()>& tablesLoaded) {
    if (!run_) {
      tablesLoaded();
      return Failed(err, failure_);
    }
    PrintingServerReport report(out, err, progress);
    try {
      const ServerRunCount count = run_->Run(report, progress, [&] {
        tablesLoaded();
        if (progress) progress->Begin(folder_, TerminalProgress::Counting::Scripts);
      });
      if (progress) progress->Erase();
      if (report.Errors()) return kExitError;
      return count.problems > 0 ? kExitFindings : kExitOk;
    } catch (const CommandError& error) {
      if (progress) progress->Erase();
      return Failed(err, error.what());
    }
  }

 private:
  static int Failed(std::ostream& err, const std::string& why) {
    err << "vardanetool-cli: " << why << '\n';
    return kExitError;
  }

  const std::string& folder_;
  std::optional<ServerRun> run_;
  std::string failure_;
};

// Thrown where the dictionaries did not load: the run ends, with what their
// load told.
struct DictionariesNotLoaded {};

// The command over the scripts the server at --dic loads, read and linted
// while the dictionaries load; what the load tells comes first, as if it
// came before. Its exit status, or none when the dictionaries did not load.
std::optional<int> RunOnServerScripts(const Options& o, NameTables& tables, std::ostream& out, std::ostream& err,
                                      TerminalProgress* progress) {
  ServerScriptsRun run(o, tables);
  std::ostringstream told;
  std::future<bool> loaded = std::async(std::launch::async, [&] { return LoadDictionaries(o, tables, told); });
  // What the load tells comes out once, whatever ends the run.
  const auto tell = [&] {
    const bool ok = loaded.get();
    if (progress) progress->Erase();
    err << told.str();
    return ok;
  };
  try {
    return run.Run(out, err, progress, [&] {
      if (!tell()) throw DictionariesNotLoaded();
    });
  } catch (const DictionariesNotLoaded&) {
    return std::nullopt;
  } catch (...) {
    if (loaded.valid()) tell();
    throw;
  }
}

}  // namespace

int RunCli(const std::vector<std::string>& args, const std::string& defaultDic, const std::string& version,
           std::ostream& out, std::ostream& err, const AnsiCodePageTable& codePage, bool progress) {
  // --help and --version win over everything else given with them.
  const auto optionsEnd = std::find(args.begin(), args.end(), "--");
  const auto given = [&](const char* option) { return std::find(args.begin(), optionsEnd, option) != optionsEnd; };
  int status = kExitOk;
  if (given("--help")) {
    PrintHelp(out);
  } else if (given("--version")) {
    out << "vardanetool-cli " << version << '\n';
  } else if (const std::optional<Options> options = Parse(args, defaultDic, err); !options) {
    status = kExitError;
  } else {
    NameTables tables;
    // See docs/behaviour.md, "Progress only on a terminal".
    std::optional<TerminalProgress> shown;
    if (progress) shown.emplace(out, err);
    TerminalProgress* const watch = shown ? &*shown : nullptr;
    if (options->files.empty()) {
      const std::optional<int> ran = RunOnServerScripts(*options, tables, out, err, watch);
      if (!ran) return err.flush(), kExitError;
      status = *ran;
    } else {
      if (!LoadDictionaries(*options, tables, err)) return err.flush(), kExitError;
      const CallScope scope{IsServerRoot(options->dictionaries.folder) ? options->dictionaries.folder : std::string(),
                            options->dictionaries.mode, options->files};
      const std::unique_ptr<CommandCall> call = StartCall(*options->command, tables, scope);
      for (const std::string& file : scope.files) {
        status = std::max(status, RunOnFile(*options, tables, codePage, call.get(), file, out, err, watch));
        if (watch) watch->Erase();
        if (!Flushed(out, err)) return err.flush(), kExitError;
      }
    }
  }
  if (!Flushed(out, err)) status = kExitError;
  err.flush();
  return status;
}

}  // namespace vt
