#pragma once
// Whether a text looks like the file a command is made for: the file type
// the window suggests on load, and the question it asks before a command runs
// over a text of another shape (Ctrl+T over a script).
#include <string>
#include <string_view>

#include "commands/CommandTable.h"
#include "text/LineList.h"

namespace vt {

// How many of the lines that say something (not blank, not a comment) have
// the command's shape, of those that either have it or belong plainly to
// another kind of file. Lines at home in both count for neither: a spawn
// list's warps and map flags, and the scripts that say nothing to players
// (its timers), for the spawn command; a script's monster lines for the
// script commands. A script's code counts as its header does. Only the first
// kShapeSample lines that say something are looked at: a file's head tells
// its kind, and a million lines need no reading for it.
struct ShapeFit {
  int fitting = 0;
  int counted = 0;
  // Fewer than half fit; a text with no line that counts fits any.
  bool Poor() const { return 2 * fitting < counted; }
};
inline constexpr int kShapeSample = 2000;

// A command of the file-type group has a shape; a Tools command fits any text.
ShapeFit MeasureShape(const Command& command, const LineList& text);

// "This file does not look like a monster database: 3 of 31 lines have its
// shape. Run Translate Mob_DB anyway?"
std::string MismatchQuestion(const Command& command, const ShapeFit& fit, std::string_view caption);

// The item of the file-type group that fits best: the one whose file names
// the file's name carries ("mob_db", "npc_monster", ...), else the one whose
// shape the largest share of the lines that count for it have, when at least
// half do (the first in the group on a tie); -1 when none does. So a type
// suggested by the lines never asks before it runs.
int SuggestFileType(std::string_view fileName, const LineList& text);

}  // namespace vt
