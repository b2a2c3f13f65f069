// Writes deterministic, realistic files of every type, and the two
// dictionaries in FOLDER/dic/, for the benchmarks: vt-bench-gen FOLDER [LINES]
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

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

// Most lines are records; some are comments, empty or very long.
template <typename Record>
void WriteFile(const std::string& path, int lines, Random& r, Record record) {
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

void WriteDictionary(const std::string& path, int ids, Random& r) {
  std::ofstream out(path, std::ios::binary);
  out << "// dictionary for benchmarks\n";
  for (int id = 1; id < ids; ++id) {
    if (r.Below(10) == 0) continue;  // some IDs have no name
    const std::string name = Word(r, true) + " " + Word(r, true);
    out << id << ',' << Upper(Word(r, false)) << '_' << Upper(Word(r, false)) << ',' << name << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: vt-bench-gen FOLDER [LINES]\n";
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  const int lines = argc > 2 ? std::stoi(argv[2]) : 1000000;
  Random r;
  std::filesystem::create_directories(dir + "dic");
  WriteDictionary(dir + "dic/mob_db.txt", 2000, r);
  WriteDictionary(dir + "dic/item_db.txt", 20000, r);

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
  return 0;
}
