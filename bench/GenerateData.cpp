// Writes deterministic, realistic files of every type, and the two
// dictionaries in FOLDER/dic/, for the benchmarks: vt-bench-gen FOLDER [LINES]
// [FILE], FILE naming the one file to write (mob_db.txt for a large monster
// database).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

class Random {
 public:
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint32_t state_ = 2463534242u;
};

const char* const kSyllables[] = {"mos", "ling", "pud", "dle", "em", "ber", "wasp", "tun", "nel", "gloom",
                                  "cap", "rust", "marsh", "toad", "thorn", "boar", "quartz", "frost", "ash", "drake"};

std::string Word(Random& r, bool capital) {
  std::string w;
  for (int i = 0, n = 2 + r.Below(2); i < n; ++i) w += kSyllables[r.Below(20)];
  if (capital) w[0] = static_cast<char>(w[0] - 'a' + 'A');
  return w;
}

std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// The one file to write, or empty for all.
std::string only;

// Most lines are records; some are comments, empty or very long.
template <typename Record>
void WriteFile(const std::string& path, int lines, Random& r, Record record) {
  if (!only.empty() && std::filesystem::path(path).filename() != only) return;
  std::ofstream out(path, std::ios::binary);
  std::string line;
  for (int i = 0; i < lines; ++i) {
    const int kind = r.Below(1000);
    if (kind < 10) {
      line = "// " + Word(r, true) + " section " + std::to_string(i);
    } else if (kind < 15) {
      line.clear();
    } else {
      line = record(r);
      if (kind < 16) line += "," + std::string(1500, 'x');  // a long line now and then
    }
    out << line << '\n';
  }
}

struct Named {
  int id;
  std::string alias;
};

// Returns what it names.
std::vector<Named> WriteDictionary(const std::string& path, int ids, Random& r) {
  std::ofstream out(path, std::ios::binary);
  out << "// dictionary for benchmarks\n";
  std::vector<Named> named;
  for (int id = 1; id < ids; ++id) {
    if (r.Below(10) == 0) continue;  // some IDs have no name
    const std::string name = Word(r, true) + " " + Word(r, true);
    named.push_back({id, Upper(Word(r, false)) + '_' + Upper(Word(r, false))});
    out << id << ',' << named.back().alias << ',' << name << '\n';
  }
  return named;
}

// A server's NPC folder in one file, with nothing for the linter to report:
// banner comments, scripts with nested blocks, strings with escapes and
// braces, multi-line conditions, for loops, block comments, functions, shops,
// warps, duplicates, monsters and map flags, every ID one the dictionaries name.
void WriteNpcFolder(const std::string& path, int lines, Random& r, const std::vector<Named>& items,
                    const std::vector<Named>& mobs) {
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(lines));
  const auto pick = [&r](const std::vector<Named>& named) -> const Named& {
    return named[static_cast<size_t>(r.Below(static_cast<int>(named.size())))];
  };
  const auto item = [&] { return std::to_string(pick(items).id); };
  const auto place = [&r](const std::string& map) {
    return map + ',' + std::to_string(20 + r.Below(300)) + ',' + std::to_string(20 + r.Below(300));
  };
  std::string lastScript = "Guide#0";
  for (int npc = 1; static_cast<int>(out.size()) < lines - 60; ++npc) {
    const std::string n = std::to_string(npc);
    const std::string map = Word(r, false);
    const int kind = r.Below(20);
    if (kind == 0) {
      out.insert(out.end(), {"//===== Vardane Script " + std::string(40, '='),
                             "//= " + Word(r, true) + " NPCs (part " + n + ")",
                             "//===== Description: " + std::string(40, '='),
                             "//= Braces { and parentheses ( in a banner mean nothing; nor does script.",
                             "//" + std::string(60, '='), ""});
    } else if (kind == 1) {
      out.insert(out.end(), {"function\tscript\tF_" + Word(r, true) + '_' + n + "\t{", "\t.@n = getarg(0);",
                             "\tif (countitem(" + item() + ") < .@n)", "\t\treturn 0;", "\treturn 1;", "}"});
    } else if (kind == 2) {
      out.push_back(place(map) + ",4\tshop\t" + Word(r, true) + "#s" + n + "\t4_M_01," + item() + ":-1," + item() +
                    ":-1");
      out.push_back(place(map) + ",0\twarp\t" + map + n + "\t1,1," + Word(r, false) + ",150,150");
      out.push_back(place(map) + ",4\tduplicate(" + lastScript + ")\t" + Word(r, true) + "#d" + n + "\t4_M_02");
      out.push_back(map + "\tmapflag\tnosave\tSavePoint");
    } else if (kind < 5) {
      for (int i = 0; i < 3; ++i) {
        out.push_back(map + "_fild,0,0,0,0\tmonster\t" + Word(r, true) + '\t' + std::to_string(pick(mobs).id) + ',' +
                      std::to_string(1 + r.Below(50)) + ",0,0,0");
      }
    } else {
      const std::string name = Word(r, true);
      lastScript = name + '#' + n;
      out.push_back(place(map) + ",4\tscript\t" + lastScript + "\t4_M_" + std::to_string(r.Below(90)) + ",{");
      out.push_back("\tmes \"[" + name + "]\";");
      for (int group = 0, groups = 2 + r.Below(6); group < groups; ++group) {
        switch (r.Below(7)) {
          case 0:
            out.push_back("\tmes \"Hello, \\\"" + Word(r, false) + "\\\"! {Braces} and (parens) stay in strings.\";");
            break;
          case 1:
            out.insert(out.end(), {"\tif (countitem(" + item() + ") > 2) {", "\t\tdelitem " + item() + ",2;",
                                   "\t\tgetitem \"" + pick(items).alias + "\",1;", "\t}"});
            break;
          case 2:
            out.insert(out.end(), {"\tif (countitem(" + item() + ") > 0 &&", "\t    BaseLevel > 10) {",
                                   "\t\tmes \"Done.\";", "\t} else {", "\t\tmes \"Not yet.\";", "\t}"});
            break;
          case 3:
            out.insert(out.end(), {"\tfor (.@i = 0; .@i < 5; .@i++) {",
                                   "\t\tgetitem " + item() + ",1; // one at a time", "\t}"});
            break;
          case 4:
            out.insert(out.end(), {"\tswitch (select(\"Buy:Sell:Leave\")) {", "\tcase 1:",
                                   "\t\tcallfunc \"F_Trade\", \"" + lastScript + "\";", "\t\tbreak;", "\t}"});
            break;
          case 5:
            out.insert(out.end(), {"\t/* the old reward:", "\t\tgetitem " + item() + ",5; */"});
            break;
          default:
            out.push_back("\tmes \"Saved in C:\\\\vardane\\\\\";");
        }
      }
      out.insert(out.end(), {"\tclose;", "}"});
    }
  }
  out.resize(static_cast<size_t>(lines), "// end of the folder");
  std::ofstream file(path, std::ios::binary);
  for (const std::string& line : out) file << line << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: vt-bench-gen FOLDER [LINES] [FILE]\n";
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  const int lines = argc > 2 ? std::stoi(argv[2]) : 1000000;
  if (argc > 3) only = argv[3];
  Random r;
  std::filesystem::create_directories(dir + "dic");
  const std::vector<Named> mobs = WriteDictionary(dir + "dic/mob_db.txt", 2000, r);
  const std::vector<Named> items = WriteDictionary(dir + "dic/item_db.txt", 20000, r);

  WriteFile(dir + "mob_db.txt", lines, r, [](Random& r) {
    const int id = 1000 + r.Below(1000);
    return std::to_string(id) + ',' + Upper(Word(r, false)) + '_' + Upper(Word(r, false)) + ',' + Word(r, true) +
           ',' + std::to_string(r.Below(99)) + ',' + std::to_string(r.Below(99999)) + ",0," +
           std::to_string(r.Below(9999)) + ',' + std::to_string(r.Below(9999)) + ",1,10,20,5,5,1,1,1,1";
  });
  WriteFile(dir + "item_db.txt", lines, r, [](Random& r) {
    return std::to_string(500 + r.Below(19500)) + ',' + Word(r, true) + '_' + Word(r, true) + ',' + Word(r, true) +
           ",0," + std::to_string(r.Below(99999)) + ",," + std::to_string(r.Below(999)) + ",,,,,0xFFFFFFFF,7,2";
  });
  WriteFile(dir + "npc_monster.txt", lines, r, [](Random& r) {
    return Word(r, false) + ",0,0,0,0\tmonster\t" + Word(r, true) + '\t' + std::to_string(1000 + r.Below(1000)) + ',' +
           std::to_string(1 + r.Below(50)) + ",0,0,0";
  });
  WriteFile(dir + "mob_branch.txt", lines, r, [](Random& r) {
    return std::to_string(1000 + r.Below(1000)) + ',' + Word(r, true) + ',' + std::to_string(r.Below(1000));
  });
  WriteFile(dir + "item_box.txt", lines, r, [](Random& r) {
    return std::to_string(500 + r.Below(19500)) + ',' + Word(r, true) + ',' + std::to_string(r.Below(1000));
  });
  WriteFile(dir + "npc_script.txt", lines, r, [](Random& r) -> std::string {
    const std::string id = std::to_string(500 + r.Below(19500));
    switch (r.Below(12)) {
      case 0: return Word(r, false) + ",150,150,4\tscript\t" + Word(r, true) + "\t100,{";
      case 1: return "\tgetitem " + id + "," + std::to_string(1 + r.Below(10)) + ";";
      case 2: return "\tdelitem " + id + ",1;";
      case 3: return "\tif (countitem(" + id + ") > 1) goto L_" + Word(r, true) + ";";
      case 4: return "\tjobchange " + std::to_string(r.Below(46)) + ";";
      case 5: return "}";
      case 6: return "\tclose;";
      default: return "\tmes \"" + Word(r, true) + " " + Word(r, false) + ", " + Word(r, false) + "!\";";
    }
  });
  if (only.empty() || only == "npc_folder.txt") WriteNpcFolder(dir + "npc_folder.txt", lines, r, items, mobs);
  return 0;
}
