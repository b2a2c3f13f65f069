#pragma once
// Where the window and the batch front end find the dictionaries when they
// are not told.
#include <string>
#include <vector>

namespace vt {

// The first of these folders that exists, for a program in programFolder:
// - dic/ beside the program (a build, or a copy unpacked anywhere);
// - vardanetool/dic in the user's data folder ($XDG_DATA_HOME, else
//   ~/.local/share; %LOCALAPPDATA% on Windows): a user's own dictionaries
//   beside an installed program;
// - the installed sample dictionaries (share/vardanetool/dic under the
//   program's prefix).
// When none exists, dic/ beside the program, so an error names the usual
// place. The result ends with a separator.
std::string DictionaryFolderFor(const std::string& programFolder);

// The folders DictionaryFolderFor looks in, in its order, each ending with a
// separator: what an error names when none holds the dictionaries.
std::vector<std::string> DictionaryFoldersSearched(const std::string& programFolder);

}  // namespace vt
