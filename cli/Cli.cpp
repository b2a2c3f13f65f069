#include "cli/Cli.h"

#include <optional>

#include "cli/BatchCommands.h"
#include "script/ScriptTools.h"
#include "text/Errors.h"
#include "text/TextFile.h"
#include "text/TextOps.h"

namespace vt {

namespace {

constexpr std::string_view kUsage =
    "usage: vardanetool-cli [--dic DIR] [--names alias|name] [-o OUT | -i] COMMAND FILE...\n";

struct Options {
  std::string dic;
  ItemNameStyle style = ItemNameStyle::Alias;
  std::optional<std::string> output;
  bool inPlace = false;
  const BatchCommand* command = nullptr;
  std::vector<std::string> files;
};

void PrintHelp(std::ostream& out) {
  out << kUsage
      << "\nRuns one command of the vardanetool window over text files, exactly as the window does.\n\n"
         "Commands (the file types of the window's GO choice):\n";
  for (const BatchCommand& c : BatchCommands()) {
    out << "  " << c.name << std::string(14 - c.name.size(), ' ') << c.fileTypes << '\n';
  }
  out << "\nOptions:\n"
         "  --dic DIR          folder with mob_db.txt and item_db.txt (default: dic/ beside the program)\n"
         "  --names alias|name item names written by the script commands (default: alias)\n"
         "  -o OUT             write the text to OUT (one FILE)\n"
         "  -i                 write each FILE over itself\n"
         "  --help, --version\n"
         "Without -o or -i the text goes to standard output. Messages go to standard error as\n"
         "FILE:LINE: TEXT; check-script prints its findings to standard output.\n"
         "Exit status: 0 done, 1 check-script found problems, 2 an error.\n";
}

int UsageError(std::ostream& err, const std::string& why) {
  err << "vardanetool-cli: " << why << '\n' << kUsage;
  return kExitError;
}

// Parses the arguments; nothing on a usage error (already reported).
std::optional<Options> Parse(const std::vector<std::string>& args, const std::string& defaultDic,
                             std::ostream& err) {
  Options o;
  o.dic = defaultDic;
  size_t i = 0;
  auto value = [&](const std::string& flag) -> std::optional<std::string> {
    if (i + 1 >= args.size()) {
      UsageError(err, flag + " needs a value");
      return std::nullopt;
    }
    return args[++i];
  };
  for (; i < args.size() && !o.command; ++i) {
    const std::string& a = args[i];
    if (a == "--dic") {
      const auto v = value(a);
      if (!v) return std::nullopt;
      o.dic = *v;
    } else if (a == "--names") {
      const auto v = value(a);
      if (!v) return std::nullopt;
      if (*v != "alias" && *v != "name") return UsageError(err, "--names takes alias or name"), std::nullopt;
      o.style = *v == "alias" ? ItemNameStyle::Alias : ItemNameStyle::Name;
    } else if (a == "-o") {
      const auto v = value(a);
      if (!v) return std::nullopt;
      o.output = *v;
    } else if (a == "-i") {
      o.inPlace = true;
    } else if (!a.empty() && a[0] == '-') {
      return UsageError(err, "unknown option " + a), std::nullopt;
    } else {
      o.command = FindBatchCommand(a);
      if (!o.command) return UsageError(err, "unknown command " + a), std::nullopt;
    }
  }
  if (!o.command) return UsageError(err, "no command given"), std::nullopt;
  o.files.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  if (o.files.empty()) return UsageError(err, "no file given"), std::nullopt;
  if (o.output && o.inPlace) return UsageError(err, "-o and -i exclude each other"), std::nullopt;
  if (!o.command->rewrites && (o.output || o.inPlace)) {
    return UsageError(err, std::string(o.command->name) + " writes no text: no -o or -i"), std::nullopt;
  }
  if (o.output && o.files.size() > 1) return UsageError(err, "-o takes one FILE"), std::nullopt;
  if (o.command->rewrites && o.files.size() > 1 && !o.inPlace) {
    return UsageError(err, "several files need -i"), std::nullopt;
  }
  return o;
}

std::string Located(const std::string& file, int line) {
  return line == kNoLine ? file + ": " : file + ":" + IntToStr(line + 1) + ": ";
}

// Log entries and messages, printed as they come.
class PrintingLog : public Log {
 public:
  PrintingLog(std::ostream& out, const std::string& file) : out_(out), file_(file) {}
  void Clear() override {}
  void Add(std::string text, int line, EntryKind kind) override {
    if (kind == EntryKind::Problem) problems_ = true;
    std::string_view rest = text;
    out_ << Located(file_, line);
    if (rest.substr(0, kOddLastBlockPrefix.size()) == kOddLastBlockPrefix) {
      out_ << "\xD0\x9A\xD0\xBE\xD0\xBB-\xD0\xB2\xD0\xBE{";  // "Кол-во{" in UTF-8
      rest.remove_prefix(kOddLastBlockPrefix.size());
    }
    out_ << rest << '\n';
  }
  bool Problems() const { return problems_; }

 private:
  std::ostream& out_;
  const std::string& file_;
  bool problems_ = false;
};

class PrintingPrompt : public Prompt {
 public:
  PrintingPrompt(std::ostream& err, const std::string& file) : err_(err), file_(file) {}
  void Show(const std::string& message, int line) override {
    err_ << Located(file_, line) << message << '\n';
    ++shown_;
  }
  int Shown() const { return shown_; }

 private:
  std::ostream& err_;
  const std::string& file_;
  int shown_ = 0;
};

// Loads the one dictionary a command reads; false after reporting why not.
bool LoadDictionary(const Options& o, NameTables& tables, std::ostream& err) {
  if (o.command->dictionary == Dictionary::None) return true;
  const bool mobs = o.command->dictionary == Dictionary::Mobs;
  const std::string path = mobs ? MobDictionaryPath(o.dic) : ItemDictionaryPath(o.dic);
  LineBuffer view;
  PrintingPrompt prompt(err, path);
  try {
    return mobs ? LoadMobDictionary(view, tables, path, prompt) : LoadItemDictionary(view, tables, path, prompt);
  } catch (const CommandError& error) {
    err << path << ": " << error.what() << '\n';
    return false;
  }
}

void WriteLines(std::ostream& out, const LineList& lines) {
  for (int i = 0; i < lines.Count(); ++i) out << lines.Line(i) << "\r\n";
}

int RunOnFile(const Options& o, const NameTables& tables, const std::string& file, std::ostream& out,
              std::ostream& err) {
  LineBuffer text;
  std::ostream& logStream = o.command->rewrites ? err : out;
  PrintingLog log(logStream, file);
  PrintingPrompt prompt(err, file);
  try {
    text.Assign(ReadTextFile(file));
    o.command->run(text, BatchContext{tables, o.style, prompt, log});
    if (o.command->stopsOnMessage && prompt.Shown() > 0) return kExitError;
    if (!o.command->rewrites) return log.Problems() ? kExitFindings : kExitOk;
    if (o.inPlace) {
      WriteTextFile(file, text);
    } else if (o.output) {
      WriteTextFile(*o.output, text);
    } else {
      WriteLines(out, text);
    }
    return kExitOk;
  } catch (const CommandError& error) {
    const bool aboutALine = dynamic_cast<const ConversionError*>(&error) != nullptr;
    err << Located(file, aboutALine ? text.LastRead() : kNoLine) << error.what() << '\n';
    return kExitError;
  }
}

}  // namespace

int RunCli(const std::vector<std::string>& args, const std::string& defaultDic, const std::string& version,
           std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && args[0] == "--help") return PrintHelp(out), kExitOk;
  if (args.size() == 1 && args[0] == "--version") return out << "vardanetool-cli " << version << '\n', kExitOk;
  const std::optional<Options> options = Parse(args, defaultDic, err);
  if (!options) return kExitError;

  NameTables tables;
  if (!LoadDictionary(*options, tables, err)) return kExitError;
  int status = kExitOk;
  for (const std::string& file : options->files) {
    status = std::max(status, RunOnFile(*options, tables, file, out, err));
  }
  out.flush();
  err.flush();
  return status;
}

}  // namespace vt
