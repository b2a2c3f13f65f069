#include "commands/FileShape.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "script/Definition.h"
#include "script/ScriptTokeniser.h"
#include "text/TextOps.h"
#include "translate/DatabaseForm.h"

namespace vt {

namespace {

// Lines that say nothing of a file's kind: blank, or a comment of a script,
// a txt database or a YAML file.
bool SaysNothing(std::string_view line) {
  line = TrimBlanks(line);
  return line.empty() || line.substr(0, 2) == "//" || line.substr(0, 2) == "/*" || line.front() == '#' ||
         line.front() == '*';
}

// The comma fields of a txt record, whose first field is a number; 0 for
// any other line.
int RecordFields(std::string_view line) {
  if (!StartsWithNumber(ExtractField(line, ',', 1))) return 0;
  return 1 + static_cast<int>(std::count(line.begin(), line.end(), ','));
}

// What the commands can work on: a database line has its name in field 3,
// a list line in field 2. Real databases have dozens of fields, but a line
// the command would rewrite is a line of its shape.
constexpr int kDatabaseFields = 3;
constexpr int kListFields = 2;

// What a line that says something tells of the file it belongs to. The lines
// of a script's code are told by the script they belong to.
enum class LineKind {
  Monster,        // a monster line
  WarpOrMapflag,  // in spawn lists and scripts alike
  QuietScript,    // a script that says nothing to players: the timers and spawns of a spawn list
  Npc,            // what players meet: a script that talks, a shop, a duplicate
  Code,           // script code outside any script
  Record,         // comma fields, a number first
  NewerDatabase,  // any line of a YAML or libconfig database
};

// How a line counts for a command: it has the command's shape, it belongs
// to another kind of file, or it is at home in both.
enum class Role { Fits, Other, Neutral };

// Spawn lists hold warps, map flags and the odd boss timer; scripts spawn
// monsters too. Neither makes a file the other kind. See docs/behaviour.md,
// "A command asks before it runs over a file of another shape".
Role RoleOf(Shape shape, LineKind kind, int fields) {
  switch (shape) {
    case Shape::Any:
      return Role::Fits;
    case Shape::SpawnList:
      if (kind == LineKind::Monster) return Role::Fits;
      return kind == LineKind::WarpOrMapflag || kind == LineKind::QuietScript ? Role::Neutral : Role::Other;
    case Shape::MonsterDatabase:
    case Shape::ItemDatabase:
      return kind == LineKind::NewerDatabase || (kind == LineKind::Record && fields >= kDatabaseFields) ? Role::Fits
                                                                                                        : Role::Other;
    case Shape::IdList:
      return kind == LineKind::Record && fields >= kListFields ? Role::Fits : Role::Other;
    case Shape::Script:
      if (kind == LineKind::Monster) return Role::Neutral;
      return kind == LineKind::Record || kind == LineKind::NewerDatabase ? Role::Other : Role::Fits;
  }
  return Role::Fits;
}

// Whether the text is a database of the newer forms, by its first lines.
bool IsNewerDatabase(const LineList& text) {
  DatabaseFormSniffer sniffer;
  for (int i = 0; i < kShapeSample && text.HasLine(i); ++i) {
    if (const std::optional<DatabaseForm> form = sniffer.Next(text.Line(i))) return *form != DatabaseForm::Txt;
  }
  return false;
}

// Whether a line of a script's code shows the player a message: an NPC that
// talks makes its file a script, however many monsters the file spawns. See
// docs/behaviour.md, "The file type is suggested on load".
bool Talks(ScriptTokeniser& tokeniser, std::vector<Token>& tokens, std::string_view line, int index) {
  const size_t count = tokeniser.Line(line, index, 0, tokens, 0);
  bool talks = false;
  for (size_t k = 0; k < count && !talks; ++k) {
    if (tokens[k].kind != TokenKind::Word) continue;
    ForEachName(line, tokens[k], [&](size_t begin, size_t end) {
      talks = talks || (LowerCaseEquals(line.substr(begin, end - begin), "mes") &&
                        (begin == 0 || !IsVariablePrefix(line[begin - 1])));
    });
  }
  return talks;
}

constexpr Shape kShapes[] = {Shape::Any,          Shape::SpawnList, Shape::MonsterDatabase,
                             Shape::ItemDatabase, Shape::IdList,    Shape::Script};

// How many of the sampled lines fit each shape, and how many belong to
// another kind of file, read in one pass for all.
class ShapeCounts {
 public:
  explicit ShapeCounts(const LineList& text);
  ShapeFit Of(Shape shape) const {
    const auto s = static_cast<size_t>(shape);
    return {fitting_[s], fitting_[s] + other_[s]};
  }

 private:
  void Count(LineKind kind, int lines, int fields = 0);
  // The script being read: its lines so far, header included, and whether
  // they talk; counted once the next definition or the sample's end shows
  // where it ends.
  void EndScript();

  std::array<int, std::size(kShapes)> fitting_{};
  std::array<int, std::size(kShapes)> other_{};
  int scriptLines_ = 0;
  bool scriptTalks_ = false;
};

ShapeCounts::ShapeCounts(const LineList& text) {
  const bool newer = IsNewerDatabase(text);
  ScriptTokeniser tokeniser;
  std::vector<Token> tokens;  // room for a line's
  for (int i = 0, said = 0; said < kShapeSample && text.HasLine(i); ++i) {
    const std::string_view line = text.Line(i);
    if (SaysNothing(line)) {
      // The tokeniser reads a script's comments too: a "/*" comment hides what
      // it holds.
      if (scriptLines_ > 0) scriptTalks_ = scriptTalks_ || Talks(tokeniser, tokens, line, i);
      continue;
    }
    ++said;
    // The entries of a YAML or libconfig database span lines: the file fits
    // the database commands whole, and no other.
    if (newer) {
      Count(LineKind::NewerDatabase, 1);
      continue;
    }
    if (const std::optional<Definition> definition = ReadDefinition(line)) {
      EndScript();
      switch (definition->kind) {
        case Kind::Monster:
          Count(LineKind::Monster, 1);
          break;
        case Kind::Warp:
        case Kind::Mapflag:
          Count(LineKind::WarpOrMapflag, 1);
          break;
        case Kind::Shop:
        case Kind::CashShop:
        case Kind::Duplicate:
          Count(LineKind::Npc, 1);
          break;
        case Kind::Script:
        case Kind::Function:
          scriptLines_ = 1;
          tokeniser = ScriptTokeniser();
          break;
      }
    } else if (scriptLines_ > 0) {
      ++scriptLines_;
      scriptTalks_ = scriptTalks_ || Talks(tokeniser, tokens, line, i);
    } else if (const int fields = RecordFields(line); fields > 0) {
      Count(LineKind::Record, 1, fields);
    } else {
      Count(LineKind::Code, 1);
    }
  }
  EndScript();
}

void ShapeCounts::Count(LineKind kind, int lines, int fields) {
  for (const Shape shape : kShapes) {
    const auto s = static_cast<size_t>(shape);
    switch (RoleOf(shape, kind, fields)) {
      case Role::Fits:
        fitting_[s] += lines;
        break;
      case Role::Other:
        other_[s] += lines;
        break;
      case Role::Neutral:
        break;
    }
  }
}

void ShapeCounts::EndScript() {
  if (scriptLines_ > 0) Count(scriptTalks_ ? LineKind::Npc : LineKind::QuietScript, scriptLines_);
  scriptLines_ = 0;
  scriptTalks_ = false;
}

std::string_view KindOf(Shape shape) {
  switch (shape) {
    case Shape::SpawnList:
      return "a spawn list";
    case Shape::MonsterDatabase:
      return "a monster database";
    case Shape::ItemDatabase:
      return "an item database";
    case Shape::IdList:
      return "a box or branch list";
    case Shape::Script:
      return "a script";
    case Shape::Any:
      break;
  }
  return "its file";
}

}  // namespace

std::string MismatchQuestion(const Command& command, const ShapeFit& fit, std::string_view caption) {
  return "This file does not look like " + std::string(KindOf(command.shape)) + ": " + std::to_string(fit.fitting) +
         " of " + std::to_string(fit.counted) + " lines have its shape. Run " + std::string(caption) + " anyway?";
}

ShapeFit MeasureShape(const Command& command, const LineList& text) { return ShapeCounts(text).Of(command.shape); }

int SuggestFileType(std::string_view fileName, const LineList& text) {
  const std::string name = LowerCase(fileName);
  for (int i = 0; const Command* command = FileTypeCommand(i); ++i) {
    std::string_view hints = command->fileNames;
    while (!hints.empty()) {
      const size_t blank = hints.find(' ');
      const std::string_view hint = hints.substr(0, blank);
      if (!hint.empty() && name.find(hint) != std::string::npos) return i;
      hints = blank == std::string_view::npos ? std::string_view() : hints.substr(blank + 1);
    }
  }
  const ShapeCounts counts(text);
  int best = -1;
  double bestShare = 0;
  for (int i = 0; const Command* command = FileTypeCommand(i); ++i) {
    const ShapeFit fit = counts.Of(command->shape);
    if (fit.counted == 0 || fit.Poor()) continue;
    const double share = static_cast<double>(fit.fitting) / fit.counted;
    if (share > bestShare) {
      best = i;
      bestShare = share;
    }
  }
  return best;
}

}  // namespace vt
