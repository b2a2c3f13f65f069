// What file type the window suggests for each file of a server's root, by
// the class the file's place gives it: the spawn lists of npc/**/mobs/, the
// monster and item databases of db/, and the other scripts of npc/. Prints,
// for each class, how many of its files got which suggestion, by name and
// content as the window suggests and by content alone, and how many the
// command their class is made for would ask about before it runs; then every file suggested otherwise than
// its class.
//
//   measure-file-types SERVER_ROOT
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "commands/CommandTable.h"
#include "commands/FileShape.h"
#include "document/Document.h"
#include "files/Errors.h"

namespace {

namespace fs = std::filesystem;

struct FileClass {
  std::string name;
  std::string expected;  // the batch name of the command its files are made for
};

const FileClass kClasses[] = {
    {"spawn lists (npc/**/mobs/)", "spawn"},
    {"monster databases (db/**/mob_db*, pet_db*)", "mob-db"},
    {"item databases (db/**/item_db*)", "item-db"},
    {"scripts (other npc/**/*.txt)", "fix-script"},
};

// The class of a file, by its place under the root; -1 for a file of none.
int ClassOf(const fs::path& relative) {
  const std::string name = relative.filename().string();
  const std::string top = relative.begin()->string();
  if (top == "db") {
    if (name.find("mob_db") != std::string::npos || name.find("pet_db") != std::string::npos) return 1;
    if (name.find("item_db") != std::string::npos) return 2;
    return -1;
  }
  if (top != "npc" || relative.extension() != ".txt") return -1;
  const bool spawn = std::any_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == "mobs"; });
  return spawn ? 0 : 3;
}

std::string Suggested(int item) {
  const vt::Command* command = vt::FileTypeCommand(item);
  return command ? std::string(command->batchName) : "none";
}

struct Figures {
  int files = 0;
  int asking = 0;  // files the command of their class asks about before it runs
  std::map<std::string, int> byName, byContent;
  std::vector<std::string> misfits;
};

void Print(const std::map<std::string, int>& counts) {
  for (const auto& [suggestion, files] : counts) std::cout << "  " << suggestion << " " << files;
  std::cout << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: measure-file-types SERVER_ROOT\n";
    return 2;
  }
  const fs::path root = argv[1];
  std::vector<Figures> figures(std::size(kClasses));
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const fs::path relative = fs::relative(file, root);
    const int fileClass = ClassOf(relative);
    if (fileClass < 0) continue;
    vt::Document text;
    try {
      text.Load(file.string());
    } catch (const vt::FileOpenError& error) {
      std::cerr << error.what() << "\n";
      return 2;
    }
    Figures& f = figures[static_cast<size_t>(fileClass)];
    ++f.files;
    const std::string byName = Suggested(vt::SuggestFileType(file.filename().string(), text));
    if (vt::MeasureShape(*vt::FindCommand(kClasses[fileClass].expected), text).Poor()) ++f.asking;
    const std::string byContent = Suggested(vt::SuggestFileType("", text));
    ++f.byName[byName];
    ++f.byContent[byContent];
    if (byName != kClasses[fileClass].expected) f.misfits.push_back(relative.string() + ": " + byName);
  }
  for (size_t i = 0; i < std::size(kClasses); ++i) {
    const Figures& f = figures[i];
    std::cout << kClasses[i].name << ": " << f.files << " files, made for " << kClasses[i].expected << "\n";
    std::cout << "  suggested by name and content:";
    Print(f.byName);
    std::cout << "  suggested by content alone:   ";
    Print(f.byContent);
    std::cout << "  asked about before " << kClasses[i].expected << " runs: " << f.asking << "\n";
  }
  for (const Figures& f : figures) {
    for (const std::string& misfit : f.misfits) std::cout << "suggested otherwise: " << misfit << "\n";
  }
  return 0;
}
