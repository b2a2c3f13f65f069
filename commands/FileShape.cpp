#include "commands/FileShape.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>

#include "script/Definition.h"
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

bool Fits(Shape shape, std::string_view line) {
  switch (shape) {
    case Shape::Any:
      return true;
    case Shape::SpawnList: {
      const auto definition = ReadDefinition(line);
      return definition && definition->kind == Kind::Monster;
    }
    case Shape::MonsterDatabase:
    case Shape::ItemDatabase:
      return RecordFields(line) >= kDatabaseFields;
    case Shape::IdList:
      return RecordFields(line) >= kListFields;
    case Shape::Script:
      return RecordFields(line) == 0;
  }
  return true;
}

// The form of a database the first lines tell; nothing for a text that is
// none of the newer forms.
bool IsNewerDatabase(const LineList& text) {
  DatabaseFormSniffer sniffer;
  for (int i = 0; i < kShapeSample && text.HasLine(i); ++i) {
    if (const std::optional<DatabaseForm> form = sniffer.Next(text.Line(i))) return *form != DatabaseForm::Txt;
  }
  return false;
}

constexpr Shape kShapes[] = {Shape::Any,          Shape::SpawnList, Shape::MonsterDatabase,
                             Shape::ItemDatabase, Shape::IdList,    Shape::Script};

// How many of the sampled lines have each shape, read in one pass for all.
struct ShapeCounts {
  std::array<int, std::size(kShapes)> fitting{};
  int counted = 0;
};

ShapeCounts CountShapes(const LineList& text) {
  // See docs/behaviour.md, "A command asks before it runs over a file of another shape".
  ShapeCounts counts;
  const bool newer = IsNewerDatabase(text);
  for (int i = 0; counts.counted < kShapeSample && text.HasLine(i); ++i) {
    const std::string_view line = text.Line(i);
    if (SaysNothing(line)) continue;
    ++counts.counted;
    for (const Shape shape : kShapes) {
      // The entries of a YAML or libconfig database span lines: the file fits
      // the database commands whole, and no other.
      const bool database = shape == Shape::MonsterDatabase || shape == Shape::ItemDatabase;
      if (newer ? (database || shape == Shape::Any) : Fits(shape, line)) ++counts.fitting[static_cast<size_t>(shape)];
    }
  }
  return counts;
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

ShapeFit MeasureShape(const Command& command, const LineList& text) {
  const ShapeCounts counts = CountShapes(text);
  return {counts.fitting[static_cast<size_t>(command.shape)], counts.counted};
}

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
  const ShapeCounts counts = CountShapes(text);
  int best = -1;
  double bestShare = 0;
  for (int i = 0; const Command* command = FileTypeCommand(i); ++i) {
    const ShapeFit fit{counts.fitting[static_cast<size_t>(command->shape)], counts.counted};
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
