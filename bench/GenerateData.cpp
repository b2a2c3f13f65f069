// Writes deterministic, realistic files of every type, and the two
// dictionaries in FOLDER/dic/, for the benchmarks: vt-bench-gen FOLDER [LINES]
// [FILE], FILE naming the one file to write (mob_db.txt for a large monster
// database). FILE "servers" writes instead one made-up server's root folder in
// each form, FOLDER/servers/{txt,yaml,conf}/ (13,000 items, 1,800 monsters),
// the same with 650 script files, FOLDER/servers/lint-{txt,yaml,conf}/, and
// FOLDER/{item,mob}_db_10mb.{txt,yml,conf}: about 80 MB in all, which LINES
// does not change, so only the benchmarks of the newer forms ask for it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A 32-bit xorshift generator with shifts 13, 17 and 5, starting from one fixed non-zero state, so
// each run draws the same numbers in the same order.
class Random {
 public:
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Maps a draw into 0..n-1 by its remainder; n must be positive, since Below(0) would divide by
  // zero. Example: Below(20) picks one of the 20 entries of kSyllables.
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint32_t state_ = 2463534242u;
};

const char* const kSyllables[] = {"mos", "ling", "pud",   "dle",  "em",    "ber",  "wasp",   "tun",   "nel", "gloom",
                                  "cap", "rust", "marsh", "toad", "thorn", "boar", "quartz", "frost", "ash", "drake"};

std::string Word(Random& r, bool capital) {
  std::string w;
  // Two or three syllables: "frost" and "ash" give "frostash". The 20 matches the number of
  // syllables.
  for (int i = 0, n = 2 + r.Below(2); i < n; ++i) w += kSyllables[r.Below(20)];
  // Every syllable starts with a lowercase letter, so shifting the first character by 'A' - 'a'
  // gives a capital.
  if (capital) w[0] = static_cast<char>(w[0] - 'a' + 'A');
  return w;
}

// Only a to z change; every other byte passes through as it is.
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
  // A file that FILE does not name returns before any draw, so r stays where it was, and a file
  // written alone can differ from the same file in a full run.
  if (!only.empty() && std::filesystem::path(path).filename() != only) return;
  std::ofstream out(path, std::ios::binary);
  std::string line;
  for (int i = 0; i < lines; ++i) {
    // Out of 1000: 0 to 9 give a comment (1%), 10 to 14 an empty line (0.5%), 15 a record with a
    // long tail, and 16 to 999 a plain record.
    const int kind = r.Below(1000);
    if (kind < 10) {
      line = "// " + Word(r, true) + " section " + std::to_string(i);
    } else if (kind < 15) {
      line.clear();
    } else {
      line = record(r);
      // Only kind 15 gets here, so about one line in a thousand is longer than 1,500 bytes.
      if (kind < 16) line += "," + std::string(1500, 'x');  // a long line now and then
    }
    // Every line ends in a bare LF; the binary stream keeps it from becoming CRLF on Windows.
    out << line << '\n';
  }
}

// An ID and the alias its dictionary line gave it; the NPC folder draws its IDs and aliases from
// these, so every one it names is known.
struct Named {
  int id;
  std::string alias;
};

// Returns what it names.
std::vector<Named> WriteDictionary(const std::string& path, int ids, Random& r) {
  std::ofstream out(path, std::ios::binary);
  out << "// dictionary for benchmarks\n";
  std::vector<Named> named;
  // IDs run from 1 to ids - 1, so 2000 gives at most 1,999 entries.
  for (int id = 1; id < ids; ++id) {
    // About one ID in ten is skipped, leaving gaps in each dictionary.
    if (r.Below(10) == 0) continue;  // some IDs have no name
    const std::string name = Word(r, true) + " " + Word(r, true);
    // The alias is two upper-case words joined by an underscore, e.g. FROSTASH_TOADCAP. Each line
    // reads id,alias,name.
    named.push_back({id, Upper(Word(r, false)) + '_' + Upper(Word(r, false))});
    out << id << ',' << named.back().alias << ',' << name << '\n';
  }
  return named;
}

// A server's NPC folder in one file, with nothing for the linter to report:
// banner comments, scripts with nested blocks, strings with escapes and
// braces, multi-line conditions, for loops, block comments, functions, shops,
// warps, duplicates, monsters and map flags, every ID one the dictionaries name.
// `tag` goes into every name, so the files of one server define each name once.
void WriteNpcFolder(const std::string& path, int lines, Random& r, const std::vector<Named>& items,
                    const std::vector<Named>& mobs, const std::string& tag = "") {
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(lines));
  // The list passed to pick must not be empty, since Below(0) would divide by zero.
  const auto pick = [&r](const std::vector<Named>& named) -> const Named& {
    return named[static_cast<size_t>(r.Below(static_cast<int>(named.size())))];
  };
  const auto item = [&] { return std::to_string(pick(items).id); };
  // Gives map,x,y with both coordinates in 20..319.
  const auto place = [&r](const std::string& map) {
    return map + ',' + std::to_string(20 + r.Below(300)) + ',' + std::to_string(20 + r.Below(300));
  };
  // Holds the name of the latest script NPC, for the duplicate lines to copy; before any script
  // has been drawn it is Guide#0.
  std::string lastScript = "Guide#0";
  // Stops once fewer than 61 lines are left. The largest block, a script NPC with seven six-line
  // groups, adds 2 + 42 + 2 = 46 lines, so the list ends at most lines - 15 long and the resize
  // below only pads. With 60 lines or fewer the loop never runs and the file is all padding.
  for (int npc = 1; static_cast<int>(out.size()) < lines - 60; ++npc) {
    const std::string n = tag + std::to_string(npc);
    const std::string map = Word(r, false);
    // Out of 20: 0 is a banner (5%), 1 a function, 2 a shop, warp, duplicate and map flag, 3 and 4
    // three monster spawns (10%), and 5 to 19 a script NPC (75%).
    const int kind = r.Below(20);
    if (kind == 0) {
      // The elements of a braced list are evaluated left to right, so the draws inside it happen
      // in the order written.
      out.insert(out.end(),
                 {"//===== Vardane Script " + std::string(40, '='), "//= " + Word(r, true) + " NPCs (part " + n + ")",
                  "//===== Description: " + std::string(40, '='),
                  "//= Braces { and parentheses ( in a banner mean nothing; nor does script.",
                  "//" + std::string(60, '='), ""});
    } else if (kind == 1) {
      // The function's name carries n, so with a tag each file defines its own functions.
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
        // Three spawn lines, each with a picked monster ID and an amount of 1 to 50.
        out.push_back(map + "_fild,0,0,0,0\tmonster\t" + Word(r, true) + '\t' + std::to_string(pick(mobs).id) + ',' +
                      std::to_string(1 + r.Below(50)) + ",0,0,0");
      }
    } else {
      const std::string name = Word(r, true);
      lastScript = name + '#' + n;
      // lastScript is set before the header line is written, so any later duplicate copies this
      // NPC.
      out.push_back(place(map) + ",4\tscript\t" + lastScript + "\t4_M_" + std::to_string(r.Below(90)) + ",{");
      out.push_back("\tmes \"[" + name + "]\";");
      // Two to seven groups, each one of the seven shapes below.
      for (int group = 0, groups = 2 + r.Below(6); group < groups; ++group) {
        switch (r.Below(7)) {
          case 0:
            // The escaped quotes, braces and parentheses all sit inside one string literal, so the
            // braces of the line outside strings still balance.
            out.push_back("\tmes \"Hello, \\\"" + Word(r, false) + "\\\"! {Braces} and (parens) stay in strings.\";");
            break;
          case 1:
            out.insert(out.end(), {"\tif (countitem(" + item() + ") > 2) {", "\t\tdelitem " + item() + ",2;",
                                   "\t\tgetitem \"" + pick(items).alias + "\",1;", "\t}"});
            break;
          case 2:
            // The condition spans two lines, and the opening brace comes only on the second.
            out.insert(out.end(), {"\tif (countitem(" + item() + ") > 0 &&", "\t    BaseLevel > 10) {",
                                   "\t\tmes \"Done.\";", "\t} else {", "\t\tmes \"Not yet.\";", "\t}"});
            break;
          case 3:
            out.insert(out.end(),
                       {"\tfor (.@i = 0; .@i < 5; .@i++) {", "\t\tgetitem " + item() + ",1; // one at a time", "\t}"});
            break;
          case 4:
            // F_Trade is defined only in the functions.txt that WriteServerScripts writes.
            out.insert(out.end(), {"\tswitch (select(\"Buy:Sell:Leave\")) {", "\tcase 1:",
                                   "\t\tcallfunc \"F_Trade\", \"" + lastScript + "\";", "\t\tbreak;", "\t}"});
            break;
          case 5:
            // The getitem inside the block comment still names an ID the dictionary has.
            out.insert(out.end(), {"\t/* the old reward:", "\t\tgetitem " + item() + ",5; */"});
            break;
          default:
            out.push_back("\tmes \"Saved in C:\\\\vardane\\\\\";");
        }
      }
      out.insert(out.end(), {"\tclose;", "}"});
    }
  }
  // Pads with end-of-folder comments up to exactly `lines`; as the loop guarantees, no block is
  // ever cut.
  out.resize(static_cast<size_t>(lines), "// end of the folder");
  // The whole folder is built in memory first and then written with LF line endings.
  std::ofstream file(path, std::ios::binary);
  for (const std::string& line : out) file << line << '\n';
}

// A made-up server's items and monsters, written as a server's root folder in
// each of the three forms (FOLDER/servers/{txt,yaml,conf}/), and one 10 MB item
// database and one 10 MB monster database in each form, for the loading and
// translation benchmarks of the newer forms.

enum class ItemKind { Usable, Weapon, Armor, Etc };

// One generated item, written in all three forms from the same record; attack, defense, slots,
// level and view stay 0 except for weapons and armor.
struct Item {
  int id;
  ItemKind kind;
  std::string aegis, name;
  int buy, weight, attack, defense, slots, level, view;
  std::string script;  // one or more lines, or empty
  // Set for about one item in twenty; each writer then adds its own trade block.
  bool tradeLimited;
};

// The item is named by its aegis name; the rate is 1 to 9000.
struct Drop {
  std::string aegis;
  int rate;
};

struct Mob {
  int id;
  std::string sprite, name;
  int level, hp, sp, exp, jobExp, attack, attack2, defense, magicDefense, range, speed, delay;
  // In the order of kStatNames.
  int stats[6];
  bool boss;
  std::vector<Drop> drops;
};

// Every mob writer indexes these the same way: sizes by id % 3, races by id % 8, elements by level
// % 8.
const char* const kStatNames[] = {"Str", "Agi", "Vit", "Int", "Dex", "Luk"};
const char* const kSizes[] = {"Small", "Medium", "Large"};
const char* const kRaces[] = {"Formless", "Undead", "Brute", "Plant", "Insect", "Fish", "Demon", "DemiHuman"};
const char* const kElements[] = {"Neutral", "Water", "Earth", "Fire", "Wind", "Poison", "Holy", "Dark"};

// An English-looking name; now and then one a YAML writer must quote.
std::string ItemName(Random& r) {
  std::string name = Word(r, true) + ' ' + Word(r, true);
  // Out of 100: 0 appends ": " and a word, 1 a bracketed number, 2 wraps the name in double
  // quotes; the other 97 stay plain.
  const int odd = r.Below(100);
  if (odd == 0) name += ": " + Word(r, true);
  if (odd == 1) name += " [" + std::to_string(1 + r.Below(4)) + ']';
  if (odd == 2) name = '"' + name + '"';
  return name;
}

// Usable items get one of four scripts, the last of them two lines long; weapons and armor get
// none (one in three), a single bonus line, or a block with an if; Etc items always get an empty
// script.
std::string ItemScript(Random& r, ItemKind kind) {
  switch (kind) {
    case ItemKind::Usable:
      switch (r.Below(4)) {
        case 0:
          return "itemheal rand(" + std::to_string(20 + r.Below(100)) + ',' + std::to_string(120 + r.Below(200)) +
                 "),0;";
        case 1:
          // Durations are whole multiples of 60000, from 60000 to 1,800,000.
          return "sc_start SC_" + Upper(Word(r, false)) + ',' + std::to_string(60000 * (1 + r.Below(30))) + ",0;";
        case 2:
          return "getrandgroupitem(IG_" + Word(r, true) + "),1;";
        default:
          return "percentheal " + std::to_string(r.Below(50)) + ',' + std::to_string(r.Below(50)) +
                 ";\nitemskill \"AL_" + Upper(Word(r, false)) + "\",3;";
      }
    case ItemKind::Weapon:
    case ItemKind::Armor:
      if (r.Below(3) == 0) return "";
      if (r.Below(2) == 0) return "bonus bStr," + std::to_string(1 + r.Below(3)) + ";";
      return "bonus2 bAddRace,RC_" + Word(r, true) + ',' + std::to_string(5 * (1 + r.Below(4))) +
             ";\nif (getrefine() > 6) {\n\tbonus bAtkRate," + std::to_string(1 + r.Below(9)) + ";\n}";
    case ItemKind::Etc:
      break;
  }
  return "";
}

Item MakeItem(Random& r, int id, ItemKind kind) {
  // The braced list evaluates its elements left to right, so the draws come in field order: aegis,
  // name, buy, weight, script, trade. Moving a field changes every value drawn after it.
  Item item{id,
            kind,
            Word(r, true) + '_' + Word(r, true),
            ItemName(r),
            10 * (1 + r.Below(2000)),
            10 * r.Below(300),
            0,
            0,
            0,
            0,
            0,
            ItemScript(r, kind),
            r.Below(20) == 0};
  // Commas join the assignments into one statement, in order. Weapons get attack 10 to 209, slots
  // 0 to 4, level 1 to 99 and view 1 to 20.
  if (kind == ItemKind::Weapon) {
    item.attack = 10 + r.Below(200), item.slots = r.Below(5), item.level = 1 + r.Below(99), item.view = 1 + r.Below(20);
  }
  if (kind == ItemKind::Armor) {
    // Armor gets defense 1 to 90, slots 0 or 1, level 1 to 99 and view 0 to 399; a view of 0 is
    // left out by the YAML and conf writers.
    item.defense = 1 + r.Below(90), item.slots = r.Below(2), item.level = 1 + r.Below(99), item.view = r.Below(400);
  }
  return item;
}

Mob MakeMob(Random& r, int id, const std::vector<Item>& items) {
  // As with items, the list is evaluated in field order: the sprite first, then the name, then the
  // numbers and stats.
  Mob mob{id,
          Upper(Word(r, false)) + '_' + Upper(Word(r, false)),
          Word(r, true) + ' ' + Word(r, true),
          1 + r.Below(150),
          50 + r.Below(200000),
          r.Below(500),
          r.Below(90000),
          r.Below(60000),
          10 + r.Below(3000),
          r.Below(3000),
          r.Below(200),
          r.Below(100),
          1 + r.Below(14),
          100 + r.Below(300),
          500 + r.Below(2000),
          {1 + r.Below(120), 1 + r.Below(120), 1 + r.Below(120), 1 + r.Below(120), 1 + r.Below(120), 1 + r.Below(120)},
          r.Below(30) == 0,
          {}};
  // Zero to eight drops, each one a random item's aegis name; items must not be empty.
  for (int i = 0, n = r.Below(9); i < n; ++i) {
    mob.drops.push_back({items[static_cast<size_t>(r.Below(static_cast<int>(items.size())))].aegis, 1 + r.Below(9000)});
  }
  return mob;
}

// The YAML Type name for each kind.
const char* YamlType(ItemKind kind) {
  switch (kind) {
    case ItemKind::Usable:
      return "Healing";
    case ItemKind::Weapon:
      return "Weapon";
    case ItemKind::Armor:
      return "Armor";
    case ItemKind::Etc:
      return "Etc";
  }
  return "";
}

// What a YAML writer writes for a name: plain, or double-quoted when it must.
std::string YamlText(const std::string& text) {
  // Quotes only text that holds ": " or a double quote: Ash Toad: Frost becomes "Ash Toad: Frost",
  // while a bracketed name such as Ash Toad [2] stays plain.
  if (text.find(": ") == std::string::npos && text.find('"') == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// Conf strings are always quoted, with quotes and backslashes escaped the same way.
std::string ConfText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// Each line of a script, after an indentation.
void WriteScriptLines(std::ostream& out, const std::string& script, const std::string& indent) {
  // Splits on LF; a script ending in LF adds no empty line, an empty script writes nothing, and
  // two LFs in a row write a line holding only the indent.
  for (size_t begin = 0; begin < script.size();) {
    size_t end = script.find('\n', begin);
    if (end == std::string::npos) end = script.size();
    out << indent << script.substr(begin, end - begin) << '\n';
    begin = end + 1;
  }
}

void WriteYamlItem(std::ostream& out, const Item& item) {
  // Each field starts with a LF, so the record stays open until the single LF written after the
  // optional fields.
  out << "  - Id: " << item.id << "\n    AegisName: " << item.aegis << "\n    Name: " << YamlText(item.name)
      << "\n    Type: " << YamlType(item.kind) << "\n    Buy: " << item.buy;
  if (item.weight) out << "\n    Weight: " << item.weight;
  if (item.kind == ItemKind::Weapon) out << "\n    SubType: Dagger\n    Attack: " << item.attack << "\n    Range: 1";
  if (item.kind == ItemKind::Armor) out << "\n    Defense: " << item.defense;
  if (item.kind == ItemKind::Weapon || item.kind == ItemKind::Armor) {
    if (item.slots) out << "\n    Slots: " << item.slots;
    out << "\n    Jobs:\n      All: true\n      Novice: false\n    Classes:\n      All: true\n    Gender: Both\n    "
           "Locations:\n      "
        << (item.kind == ItemKind::Weapon ? "Right_Hand" : "Armor") << ": true";
    // 1 + level % 4 gives 1 to 4: level 99 gives 4.
    if (item.kind == ItemKind::Weapon) out << "\n    WeaponLevel: " << 1 + item.level % 4;
    out << "\n    EquipLevelMin: " << item.level << "\n    Refineable: true";
    if (item.view) out << "\n    View: " << item.view;
  }
  // Trade goes in before the LF that closes the fields, Script after it, as a block literal
  // indented six spaces.
  if (item.tradeLimited) out << "\n    Trade:\n      NoDrop: true\n      NoTrade: true\n      NoSell: true";
  out << '\n';
  if (!item.script.empty()) {
    out << "    Script: |\n";
    WriteScriptLines(out, item.script, "      ");
  }
}

void WriteConfItem(std::ostream& out, const Item& item) {
  // Indexed by ItemKind's order Usable, Weapon, Armor, Etc; a new kind needs an entry here and in
  // WriteTxtItem's table.
  static const int kTypes[] = {0, 5, 4, 3};
  out << "{\n\tId: " << item.id << "\n\tAegisName: " << ConfText(item.aegis) << "\n\tName: " << ConfText(item.name)
      << "\n\tType: " << kTypes[static_cast<int>(item.kind)] << "\n\tBuy: " << item.buy;
  if (item.weight) out << "\n\tWeight: " << item.weight;
  if (item.kind == ItemKind::Weapon) out << "\n\tAtk: " << item.attack << "\n\tRange: 1";
  if (item.kind == ItemKind::Armor) out << "\n\tDef: " << item.defense;
  if (item.kind == ItemKind::Weapon || item.kind == ItemKind::Armor) {
    if (item.slots) out << "\n\tSlots: " << item.slots;
    out << "\n\tJob: 0xFFFFFFFE\n\tUpper: 63\n\tGender: 2\n\tLoc: " << (item.kind == ItemKind::Weapon ? 2 : 16);
    if (item.kind == ItemKind::Weapon) out << "\n\tWeaponLv: " << 1 + item.level % 4;
    out << "\n\tEquipLv: " << item.level << "\n\tRefine: true";
    if (item.view) out << "\n\tView: " << item.view;
  }
  out << '\n';
  if (!item.script.empty()) {
    // The script sits between <" and ">, each line indented by two tabs.
    out << "\tScript: <\"\n";
    WriteScriptLines(out, item.script, "\t\t");
    out << "\t\">\n";
  }
  // Unlike in YAML, the trade block comes after the script.
  if (item.tradeLimited) out << "\tTrade: {\n\t\tnodrop: true\n\t\tnotrade: true // kept in the account\n\t}\n";
  out << "},\n";
}

// eAthena's columns: ID,AegisName,Name,Type,Buy,Sell,Weight,ATK,DEF,Range,
// Slots,Job,Upper,Gender,Loc,wLV,eLV,Refineable,View,{Script},{OnEquip},{OnUnequip}
void WriteTxtItem(std::ostream& out, const Item& item) {
  // Same order as the conf table, but the entries for Weapon and Armor swap.
  static const int kTypes[] = {0, 4, 5, 3};
  const bool equip = item.kind == ItemKind::Weapon || item.kind == ItemKind::Armor;
  std::string script = item.script;
  // Line breaks and tabs in the script become spaces, so each item stays on one line.
  for (char& c : script) {
    if (c == '\n' || c == '\t') c = ' ';
  }
  // The name goes in as it is; ItemName never produces a comma, so the columns hold. The Sell
  // column stays empty.
  out << item.id << ',' << item.aegis << ',' << item.name << ',' << kTypes[static_cast<int>(item.kind)] << ','
      << item.buy << ",," << item.weight << ',';
  if (item.attack) out << item.attack;
  out << ',';
  if (item.defense) out << item.defense;
  // Range is 1 for weapons only; Loc is 2 for weapons, 16 for armor and 0 for the rest; wLV uses 1
  // + level % 4, as the YAML does; Refineable is 1 for equipment. The script goes between the
  // braces, or leaves them as {}.
  out << ',' << (item.kind == ItemKind::Weapon ? "1" : "") << ',' << item.slots << ','
      << (equip ? "0xFFFFFFFE,7,2," : ",,,")
      << (item.kind == ItemKind::Weapon ? 2
          : equip                       ? 16
                                        : 0)
      << ',' << (item.kind == ItemKind::Weapon ? 1 + item.level % 4 : 0) << ',' << item.level << ',' << (equip ? 1 : 0)
      << ',' << item.view << ",{" << (script.empty() ? "" : " " + script + " ") << "},{},{}\n";
}

// Sp is written only when it is not 0.
void WriteYamlMob(std::ostream& out, const Mob& mob) {
  out << "  - Id: " << mob.id << "\n    AegisName: " << mob.sprite << "\n    Name: " << YamlText(mob.name)
      << "\n    Level: " << mob.level << "\n    Hp: " << mob.hp;
  if (mob.sp) out << "\n    Sp: " << mob.sp;
  out << "\n    BaseExp: " << mob.exp << "\n    JobExp: " << mob.jobExp << "\n    Attack: " << mob.attack
      << "\n    Attack2: " << mob.attack2 << "\n    Defense: " << mob.defense
      << "\n    MagicDefense: " << mob.magicDefense;
  for (int i = 0; i < 6; ++i) out << "\n    " << kStatNames[i] << ": " << mob.stats[i];
  // Example: id 1001 at level 150 gives Large, Undead, Holy and ElementLevel 3. AttackMotion is
  // delay / 2 and DamageMotion delay / 3; Ai is 21 for bosses, 07 otherwise.
  out << "\n    AttackRange: " << mob.range
      << "\n    SkillRange: 10\n    ChaseRange: 12\n    Size: " << kSizes[mob.id % 3]
      << "\n    Race: " << kRaces[mob.id % 8] << "\n    Element: " << kElements[mob.level % 8]
      << "\n    ElementLevel: " << 1 + mob.level % 4 << "\n    WalkSpeed: " << mob.speed
      << "\n    AttackDelay: " << mob.delay << "\n    AttackMotion: " << mob.delay / 2
      << "\n    DamageMotion: " << mob.delay / 3 << "\n    Ai: " << (mob.boss ? "21" : "07");
  // Only bosses get a Class and Modes.
  if (mob.boss) out << "\n    Class: Boss\n    Modes:\n      Mvp: true\n      KnockBackImmune: true";
  out << '\n';
  if (!mob.drops.empty()) {
    out << "    Drops:\n";
    for (const Drop& drop : mob.drops) out << "      - Item: " << drop.aegis << "\n        Rate: " << drop.rate << '\n';
  }
}

// The same monster in conf form: Attack as a pair, Element as a tuple of name and level, Drops as
// a map from aegis name to rate.
void WriteConfMob(std::ostream& out, const Mob& mob) {
  out << "{\n\tId: " << mob.id << "\n\tSpriteName: " << ConfText(mob.sprite) << "\n\tName: " << ConfText(mob.name)
      << "\n\tLv: " << mob.level << "\n\tHp: " << mob.hp << "\n\tSp: " << mob.sp << "\n\tExp: " << mob.exp
      << "\n\tJExp: " << mob.jobExp << "\n\tAttackRange: " << mob.range << "\n\tAttack: [" << mob.attack << ", "
      << mob.attack2 << "]\n\tDef: " << mob.defense << "\n\tMdef: " << mob.magicDefense << "\n\tStats: {";
  for (int i = 0; i < 6; ++i) out << "\n\t\t" << kStatNames[i] << ": " << mob.stats[i];
  out << "\n\t}\n\tViewRange: 10\n\tChaseRange: 12\n\tSize: \"Size_" << kSizes[mob.id % 3] << "\"\n\tRace: \"RC_"
      << kRaces[mob.id % 8] << "\"\n\tElement: (\"Ele_" << kElements[mob.level % 8] << "\", " << 1 + mob.level % 4
      << ")\n\tMode: {\n\t\tCanMove: true\n";
  // Mode always holds CanMove; bosses add Boss and Mvp.
  if (mob.boss) out << "\t\tBoss: true\n\t\tMvp: true\n";
  out << "\t}\n\tMoveSpeed: " << mob.speed << "\n\tAttackDelay: " << mob.delay << "\n\tAttackMotion: " << mob.delay / 2
      << "\n\tDamageMotion: " << mob.delay / 3 << '\n';
  if (!mob.drops.empty()) {
    out << "\tDrops: {\n";
    for (const Drop& drop : mob.drops) out << "\t\t" << drop.aegis << ": " << drop.rate << '\n';
    out << "\t}\n";
  }
  out << "},\n";
}

// eAthena's columns: ID,Sprite_Name,kROName,iROName,LV,HP,SP,EXP,JEXP,Range1,
// ATK1,ATK2,DEF,MDEF,STR,AGI,VIT,INT,DEX,LUK,Range2,Range3,Scale,Race,Element,
// Mode,Speed,aDelay,aMotion,dMotion,MEXP,three MVP drops, nine drops, a card.
void WriteTxtMob(std::ostream& out, const Mob& mob, const std::vector<Item>& items) {
  // kROName and iROName both get the same name.
  out << mob.id << ',' << mob.sprite << ',' << mob.name << ',' << mob.name << ',' << mob.level << ',' << mob.hp << ','
      << mob.sp << ',' << mob.exp << ',' << mob.jobExp << ',' << mob.range << ',' << mob.attack << ',' << mob.attack2
      << ',' << mob.defense << ',' << mob.magicDefense;
  for (int stat : mob.stats) out << ',' << stat;
  // Range2 and Range3 are 10 and 12, Scale id % 3, Race id % 8; the element is one number, 20 * (1
  // + level % 4) + level % 8, built from the same level % 4 and level % 8 the other forms use:
  // level 10 gives 20 * 3 + 2 = 62. MEXP is half the exp for bosses, 0 otherwise.
  out << ",10,12," << mob.id % 3 << ',' << mob.id % 8 << ',' << 20 * (1 + mob.level % 4) + mob.level % 8 << ','
      << (mob.boss ? "0x6283695" : "0x3095") << ',' << mob.speed << ',' << mob.delay << ',' << mob.delay / 2 << ','
      << mob.delay / 3 << ',' << (mob.boss ? mob.exp / 2 : 0);
  // Bosses get the first three items' IDs at 5000; the others get 0,0 pairs. items needs at least
  // three entries.
  for (int i = 0; i < 3; ++i)
    out << (mob.boss ? "," + std::to_string(items[static_cast<size_t>(i)].id) + ",5000" : ",0,0");
  // Ten pairs: nine drops and a card. A mob has at most eight drops, so the last two pairs are
  // always 0,0.
  for (size_t i = 0; i < 10; ++i) {
    if (i < mob.drops.size()) {
      // The item comes from (id * 7 + i) % items.size(), not from drop.aegis; only the rate
      // matches the YAML and conf forms. Example: mob 1001's first drop is items[7007 %
      // items.size()].
      out << ',' << items[static_cast<size_t>(mob.id * 7 + static_cast<int>(i)) % items.size()].id << ','
          << mob.drops[i].rate;
    } else {
      out << ",0,0";
    }
  }
  out << '\n';
}

const char* const kYamlBanner =
    "# This file is a part of a made-up Vardane server, generated for benchmarks.\n"
    "#\n"
    "###########################################################################\n"
    "# Database\n"
    "###########################################################################\n"
    "#\n"
    "# Structure of the database:\n"
    "#   - Id: ID.\n"
    "#     AegisName: Server name to reference it in scripts and lookups.\n"
    "#     Name: Name in English.\n"
    "###########################################################################\n\n";

const char* const kConfBanner =
    "//================= Vardane made-up server ==================\n"
    "//= Generated for benchmarks\n"
    "//===========================================================\n"
    "/******************************************************************************\n"
    " ********************************* Entries ************************************\n"
    " ******************************************************************************/\n\n";

// Creates any missing parent folders; the binary stream keeps LF endings as written.
std::ofstream Create(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  return std::ofstream(path, std::ios::binary);
}

void YamlHeader(std::ostream& out, bool items) {
  // Item files carry version 3, monster files version 4.
  out << kYamlBanner << "Header:\n  Type: " << (items ? "ITEM_DB\n  Version: 3\n" : "MOB_DB\n  Version: 4\n");
}

// A YAML file that only imports others, each with its mode or none.
void WriteYamlImports(const std::filesystem::path& path, bool items,
                      const std::vector<std::pair<std::string, std::string>>& imports) {
  std::ofstream out = Create(path);
  YamlHeader(out, items);
  // One entry per import; the Mode line appears only when the mode is not empty.
  out << "\nFooter:\n  Imports:\n";
  for (const auto& [file, mode] : imports) {
    out << "  - Path: " << file << '\n';
    if (!mode.empty()) out << "    Mode: " << mode << '\n';
  }
}

template <typename Entry, typename Write>
void WriteYamlBody(const std::filesystem::path& path, bool items, const std::vector<Entry>& entries, Write write) {
  std::ofstream out = Create(path);
  YamlHeader(out, items);
  out << "\nBody:\n";
  for (const Entry& entry : entries) write(out, entry);
}

template <typename Entry, typename Write>
void WriteConfList(const std::filesystem::path& path, bool items, const std::vector<Entry>& entries, Write write) {
  std::ofstream out = Create(path);
  // The entries form one list, opened with "item_db: (" or "mob_db: (" and closed with ")".
  out << kConfBanner << (items ? "item_db" : "mob_db") << ": (\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    // A comment before entries 0, 500, 1000 and so on.
    if (i % 500 == 0) out << "// " << (items ? "Items" : "Monsters") << " from " << i << '\n';
    write(out, entries[i]);
  }
  out << ")\n";
}

template <typename Entry, typename Write>
void WriteTxtList(const std::filesystem::path& path, const std::vector<Entry>& entries, Write write) {
  std::ofstream out = Create(path);
  out << "// Vardane made-up server, generated for benchmarks\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    // An empty line and a comment before every 500th entry.
    if (i % 500 == 0) out << "\n// " << i << '\n';
    write(out, entries[i]);
  }
}

// One form's entries, repeated until the file holds about `bytes`.
template <typename Entry, typename Write>
void WriteLarge(const std::filesystem::path& path, const std::string& head, const std::string& foot,
                const std::vector<Entry>& entries, size_t bytes, Write write) {
  // Built in memory and then written in one piece.
  std::ostringstream text;
  text << head;
  // Cycles through the entries until the text holds at least `bytes`, so it overshoots by less
  // than one entry plus the foot; IDs repeat once the list is used up, and entries must not be
  // empty.
  for (size_t i = 0; static_cast<size_t>(text.tellp()) < bytes; ++i) write(text, entries[i % entries.size()]);
  text << foot;
  Create(path) << text.str();
}

// The scripts a server loads: 650 files of about 1,300 lines (20 MB), listed
// in npc/re/scripts_main.conf after the file that defines the function they
// call, and the server's commands in src/map/script.cpp. Clean: they name
// only its items and monsters, by ID and by alias.
void WriteServerScripts(const std::filesystem::path& root, Random& r, const std::vector<Item>& items,
                        const std::vector<Mob>& mobs) {
  // Aliases come from the items' aegis names and the monsters' sprite names, the same names the
  // databases hold.
  std::vector<Named> itemNames, mobNames;
  for (const Item& item : items) itemNames.push_back({item.id, item.aegis});
  for (const Mob& mob : mobs) mobNames.push_back({mob.id, mob.sprite});
  std::filesystem::create_directories(root / "npc" / "re" / "bench");
  std::filesystem::create_directories(root / "src" / "map");
  // functions.txt comes first in the list, so F_Trade is defined before the files that call it.
  std::ofstream list(root / "npc" / "re" / "scripts_main.conf", std::ios::binary);
  list << "// The scripts of the bench server\nnpc_global_list: (\n\"npc/re/functions.txt\",\n";
  std::ofstream(root / "npc" / "re" / "functions.txt", std::ios::binary)
      << "function\tscript\tF_Trade\t{\n\tmes \"[\" + getarg(0) + \"]\";\n\treturn;\n}\n";
  // Files 1000.txt to 1649.txt, 1,300 lines each, 845,000 lines in all; the tag makes names
  // distinct across files, e.g. file 3's NPC 12 is f3n12.
  for (int file = 0; file < 650; ++file) {
    const std::string name = "npc/re/bench/" + std::to_string(1000 + file) + ".txt";
    WriteNpcFolder((root / name).string(), 1300, r, itemNames, mobNames, "f" + std::to_string(file) + "n");
    list << '"' << name << "\",\n";
  }
  list << ")\n";
  std::ofstream source(root / "src" / "map" / "script.cpp", std::ios::binary);
  source << "struct script_function buildin_func[] = {\n";
  // Each command becomes a BUILDIN_DEF line; __setr follows last as a BUILDIN_DEF2 naming set.
  for (const char* command :
       {"mes",     "next",   "close",   "close2",  "menu",      "select",      "getarg",   "callfunc",
        "callsub", "return", "getitem", "delitem", "countitem", "set",         "setarray", "getarraysize",
        "warp",    "end",    "goto",    "input",   "rand",      "strcharinfo", "announce", "monster"}) {
    source << "\tBUILDIN_DEF(" << command << ",\"*\"),\n";
  }
  source << "\tBUILDIN_DEF2(__setr,\"set\",\"rv?\"),\n};\n";
}

void WriteServers(const std::filesystem::path& dir) {
  // A fresh generator from the same start, so the servers' files depend neither on LINES nor on
  // any other file.
  Random r;
  // 13,000 items: 12,850 in the server's own files, 150 in the admin's (100
  // new, 50 renamed); 1,800 monsters: 1,750 and 50 new, 20 renamed.
  std::vector<Item> items, ownItems;
  const auto addItems = [&r](std::vector<Item>& to, int first, int count, ItemKind kind) {
    for (int i = 0; i < count; ++i) to.push_back(MakeItem(r, first + i, kind));
  };
  // 2,850 + 2,700 + 3,300 + 4,000 = 12,850 items, in four ID ranges that do not overlap.
  addItems(items, 501, 2850, ItemKind::Usable);
  addItems(items, 7001, 2700, ItemKind::Weapon);
  addItems(items, 10001, 3300, ItemKind::Armor);
  addItems(items, 20001, 4000, ItemKind::Etc);
  // 100 new Etc items, IDs 40001 to 40100.
  addItems(ownItems, 40001, 100, ItemKind::Etc);
  for (int i = 0; i < 50; ++i) {
    // Copies items[0], items[250] and so on up to items[12250], keeping ID and aegis name and
    // drawing only a new name.
    Item renamed = items[static_cast<size_t>(i * 250)];
    renamed.name = ItemName(r);
    ownItems.push_back(renamed);
  }
  std::vector<Mob> mobs, ownMobs;
  // IDs 1001 to 2750; their drops name only items from the server's own files.
  for (int i = 0; i < 1750; ++i) mobs.push_back(MakeMob(r, 1001 + i, items));
  // 50 new monsters, IDs 3901 to 3950.
  for (int i = 0; i < 50; ++i) ownMobs.push_back(MakeMob(r, 3901 + i, items));
  for (int i = 0; i < 20; ++i) {
    // mobs[0] to mobs[1520] in steps of 80, each with only a new name.
    Mob renamed = mobs[static_cast<size_t>(i * 80)];
    renamed.name = Word(r, true) + ' ' + Word(r, true);
    ownMobs.push_back(renamed);
  }
  // The renewal items are split three ways; weapons and armor both go into equip.
  std::vector<Item> usable, equip, etc;
  for (const Item& item : items) {
    (item.kind == ItemKind::Usable ? usable : item.kind == ItemKind::Etc ? etc : equip).push_back(item);
  }
  // WriteTxtMob needs the items for its drop IDs, so they are bound here to fit the two-argument
  // writer.
  const auto txtMob = [&items](std::ostream& out, const Mob& mob) { WriteTxtMob(out, mob, items); };

  const std::filesystem::path yaml = dir / "servers" / "yaml" / "db";
  // The top file imports the renewal and pre-renewal files with their modes, and the admin's file
  // with none.
  WriteYamlImports(
      yaml / "item_db.yml", true,
      {{"db/re/item_db.yml", "Renewal"}, {"db/pre-re/item_db.yml", "Prerenewal"}, {"db/import/item_db.yml", ""}});
  WriteYamlImports(yaml / "re" / "item_db.yml", true,
                   {{"db/re/item_db_usable.yml", ""}, {"db/re/item_db_equip.yml", ""}, {"db/re/item_db_etc.yml", ""}});
  WriteYamlBody(yaml / "re" / "item_db_usable.yml", true, usable, WriteYamlItem);
  WriteYamlBody(yaml / "re" / "item_db_equip.yml", true, equip, WriteYamlItem);
  WriteYamlBody(yaml / "re" / "item_db_etc.yml", true, etc, WriteYamlItem);
  // Pre-renewal holds every item in one file; renewal holds the same items split into three.
  WriteYamlBody(yaml / "pre-re" / "item_db.yml", true, items, WriteYamlItem);
  WriteYamlBody(yaml / "import" / "item_db.yml", true, ownItems, WriteYamlItem);
  WriteYamlImports(
      yaml / "mob_db.yml", false,
      {{"db/re/mob_db.yml", "Renewal"}, {"db/pre-re/mob_db.yml", "Prerenewal"}, {"db/import/mob_db.yml", ""}});
  // The renewal and pre-renewal monster files are the same.
  WriteYamlBody(yaml / "re" / "mob_db.yml", false, mobs, WriteYamlMob);
  WriteYamlBody(yaml / "pre-re" / "mob_db.yml", false, mobs, WriteYamlMob);
  WriteYamlBody(yaml / "import" / "mob_db.yml", false, ownMobs, WriteYamlMob);

  const std::filesystem::path conf = dir / "servers" / "conf" / "db";
  // Both conf folders hold every item; the admin's items go into item_db2.conf.
  WriteConfList(conf / "re" / "item_db.conf", true, items, WriteConfItem);
  WriteConfList(conf / "pre-re" / "item_db.conf", true, items, WriteConfItem);
  WriteConfList(conf / "item_db2.conf", true, ownItems, WriteConfItem);
  WriteConfList(conf / "re" / "mob_db.conf", false, mobs, WriteConfMob);
  WriteConfList(conf / "pre-re" / "mob_db.conf", false, mobs, WriteConfMob);
  WriteConfList(conf / "mob_db2.conf", false, ownMobs, WriteConfMob);

  // The roots the linter reads, apart, so the other roots' figures load
  // databases only: lint-FORM/ holds the scripts and links to FORM/db.
  const std::filesystem::path servers = dir / "servers";
  // The scripts are written once, under lint-yaml. This call draws from r after all the items and
  // monsters, so moving it changes the scripts.
  WriteServerScripts(servers / "lint-yaml", r, items, mobs);
  for (const char* form : {"yaml", "conf", "txt"}) {
    const std::filesystem::path root = servers / (std::string("lint-") + form);
    std::filesystem::create_directories(root);
    // Link targets are relative to the link's folder; ../txt/db is written only below and resolves
    // once it is. create_directory_symlink throws when the link already exists, so these links
    // must not exist yet.
    std::filesystem::create_directory_symlink(std::string("../") + form + "/db", root / "db");
    if (root.filename() == "lint-yaml") continue;
    // lint-conf and lint-txt share lint-yaml's npc and src folders.
    std::filesystem::create_directory_symlink("../lint-yaml/npc", root / "npc");
    std::filesystem::create_directory_symlink("../lint-yaml/src", root / "src");
  }

  const std::filesystem::path txt = dir / "servers" / "txt" / "db";
  WriteTxtList(txt / "item_db.txt", items, WriteTxtItem);
  WriteTxtList(txt / "item_db2.txt", ownItems, WriteTxtItem);
  WriteTxtList(txt / "mob_db.txt", mobs, txtMob);
  WriteTxtList(txt / "mob_db2.txt", ownMobs, txtMob);

  // 10 << 20 is 10,485,760 bytes.
  constexpr size_t kLarge = 10 << 20;
  std::ostringstream itemHead, mobHead;
  YamlHeader(itemHead, true);
  YamlHeader(mobHead, false);
  // The YAML heads carry the header and Body:, with no foot.
  WriteLarge(dir / "item_db_10mb.yml", itemHead.str() + "\nBody:\n", "", items, kLarge, WriteYamlItem);
  WriteLarge(dir / "mob_db_10mb.yml", mobHead.str() + "\nBody:\n", "", mobs, kLarge, WriteYamlMob);
  // The conf files open the list in the head and close it in the foot.
  WriteLarge(dir / "item_db_10mb.conf", std::string(kConfBanner) + "item_db: (\n", ")\n", items, kLarge, WriteConfItem);
  WriteLarge(dir / "mob_db_10mb.conf", std::string(kConfBanner) + "mob_db: (\n", ")\n", mobs, kLarge, WriteConfMob);
  // The txt files get one comment line as their head.
  WriteLarge(dir / "item_db_10mb.txt", "// ID,AegisName,Name,...\n", "", items, kLarge, WriteTxtItem);
  WriteLarge(dir / "mob_db_10mb.txt", "// ID,Sprite_Name,kROName,iROName,...\n", "", mobs, kLarge, txtMob);
}

// The files FILE may name.
const char* const kFiles[] = {"mob_db.txt",   "item_db.txt",  "npc_monster.txt", "mob_branch.txt",
                              "item_box.txt", "npc_script.txt", "npc_folder.txt",  "servers"};

// Printed to stdout for --help, to stderr for arguments that are refused.
constexpr const char* kUsage =
    "usage: vt-bench-gen FOLDER [LINES] [FILE]\n"
    "Writes the benchmarks' files into FOLDER: LINES lines each (1000000 unless given),\n"
    "or only FILE, one of mob_db.txt, item_db.txt, npc_monster.txt, mob_branch.txt,\n"
    "item_box.txt, npc_script.txt, npc_folder.txt, servers.\n";

// The folder, and the line count, 1,000,000 unless given.
struct Arguments {
  std::string folder;
  int lines = 1000000;
};

// Nothing when the arguments are not what the usage says: an option, a count
// that is no positive whole number or a file it does not write must not end
// as 290 MB in a folder of that name.
std::optional<Arguments> ParseArguments(int argc, char** argv) {
  // One to three arguments after the program's name.
  if (argc < 2 || argc > 4) return std::nullopt;
  for (int i = 1; i < argc; ++i) {
    // Any argument that starts with '-' or is empty is refused, so neither an option nor an empty
    // name becomes a path.
    if (argv[i][0] == '-' || argv[i][0] == '\0') return std::nullopt;
  }
  Arguments arguments{argv[1]};
  if (argc > 2) {
    const std::string count = argv[2];
    // At most nine digits keeps stoi within an int: the largest is 999,999,999. Leading zeros
    // pass, so "007" gives 7.
    if (count.size() > 9 || count.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    arguments.lines = std::stoi(count);
    // Zero is refused, so every file gets at least one line.
    if (arguments.lines == 0) return std::nullopt;
  }
  if (argc > 3) {
    // only is set before it is checked; if the check fails, main exits at once.
    only = argv[3];
    if (std::find(std::begin(kFiles), std::end(kFiles), only) == std::end(kFiles)) return std::nullopt;
  }
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  // --help and -h count only as the first argument; anywhere else the '-' check refuses them with
  // exit code 2.
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--help" || first == "-h") {
    std::cout << kUsage;
    return 0;
  }
  const std::optional<Arguments> arguments = ParseArguments(argc, argv);
  if (!arguments) {
    std::cerr << kUsage;
    // Exit code 2, with the usage on stderr.
    return 2;
  }
  // Ends in a slash, so file names can be appended directly.
  const std::string dir = arguments->folder + "/";
  const int lines = arguments->lines;
  // The servers ignore LINES and write no dic folder.
  if (only == "servers") {
    WriteServers(arguments->folder);
    return 0;
  }
  // The dictionaries are written whatever FILE names, since the NPC folder takes its IDs from
  // them.
  Random r;
  std::filesystem::create_directories(dir + "dic");
  // Monster IDs 1 to 1999, item IDs 1 to 19999; the monsters are drawn first.
  const std::vector<Named> mobs = WriteDictionary(dir + "dic/mob_db.txt", 2000, r);
  const std::vector<Named> items = WriteDictionary(dir + "dic/item_db.txt", 20000, r);

  // Record IDs 1000 to 1999 are drawn freely, not taken from the dictionary.
  WriteFile(dir + "mob_db.txt", lines, r, [](Random& r) {
    const int id = 1000 + r.Below(1000);
    return std::to_string(id) + ',' + Upper(Word(r, false)) + '_' + Upper(Word(r, false)) + ',' + Word(r, true) + ',' +
           std::to_string(r.Below(99)) + ',' + std::to_string(r.Below(99999)) + ",0," + std::to_string(r.Below(9999)) +
           ',' + std::to_string(r.Below(9999)) + ",1,10,20,5,5,1,1,1,1";
  });
  // Item IDs 500 to 19999, also drawn freely.
  WriteFile(dir + "item_db.txt", lines, r, [](Random& r) {
    return std::to_string(500 + r.Below(19500)) + ',' + Word(r, true) + '_' + Word(r, true) + ',' + Word(r, true) +
           ",0," + std::to_string(r.Below(99999)) + ",," + std::to_string(r.Below(999)) + ",,,,,0xFFFFFFFF,7,2";
  });
  // Each line spawns a monster of ID 1000 to 1999, in an amount of 1 to 50.
  WriteFile(dir + "npc_monster.txt", lines, r, [](Random& r) {
    return Word(r, false) + ",0,0,0,0\tmonster\t" + Word(r, true) + '\t' + std::to_string(1000 + r.Below(1000)) + ',' +
           std::to_string(1 + r.Below(50)) + ",0,0,0";
  });
  // ID, name and a number 0 to 999.
  WriteFile(dir + "mob_branch.txt", lines, r, [](Random& r) {
    return std::to_string(1000 + r.Below(1000)) + ',' + Word(r, true) + ',' + std::to_string(r.Below(1000));
  });
  // Item ID, name and a number 0 to 999.
  WriteFile(dir + "item_box.txt", lines, r, [](Random& r) {
    return std::to_string(500 + r.Below(19500)) + ',' + Word(r, true) + ',' + std::to_string(r.Below(1000));
  });
  WriteFile(dir + "npc_script.txt", lines, r, [](Random& r) -> std::string {
    const std::string id = std::to_string(500 + r.Below(19500));
    // Twelve shapes: cases 0 to 6 each come once in twelve draws, and the mes line of the default
    // case five times in twelve.
    switch (r.Below(12)) {
      case 0:
        // Opening and closing braces are drawn independently, so the braces of this file need not
        // balance.
        return Word(r, false) + ",150,150,4\tscript\t" + Word(r, true) + "\t100,{";
      case 1:
        return "\tgetitem " + id + "," + std::to_string(1 + r.Below(10)) + ";";
      case 2:
        return "\tdelitem " + id + ",1;";
      case 3:
        return "\tif (countitem(" + id + ") > 1) goto L_" + Word(r, true) + ";";
      case 4:
        return "\tjobchange " + std::to_string(r.Below(46)) + ";";
      case 5:
        return "}";
      case 6:
        return "\tclose;";
      default:
        return "\tmes \"" + Word(r, true) + " " + Word(r, false) + ", " + Word(r, false) + "!\";";
    }
  });
  // Written last, when FILE is empty or names it, using the ID lists the dictionaries returned.
  if (only.empty() || only == "npc_folder.txt") WriteNpcFolder(dir + "npc_folder.txt", lines, r, items, mobs);
  return 0;
}
