// The batch front end driven through its executable, as a user runs it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>

#include "BadInput.h"
#include "ChildProcess.h"
#include "TestSupport.h"
#include "commands/CommandTable.h"

namespace vt {
namespace {

using test::NativePath;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class CliTest : public ::testing::Test {
 protected:
  CliTest() {
    std::filesystem::create_directory(dir.File("dic"));
    WriteBytes(dir.File("dic/mob_db.txt"), "1002,PORING,Poring\r\n1113,DROPS,Drops\r\n");
    WriteBytes(dir.File("dic/item_db.txt"), "501,Red_Potion,Red Potion\r\n502,Orange_Potion,Orange Potion\r\n");
  }

  // Runs the executable with args (the dictionary folder first unless told),
  // its standard output going to stdoutPath (a file of the test's own unless told).
  Outcome Cli(std::vector<std::string> args, bool withDic = true, std::string stdoutPath = "") {
    if (withDic) args.insert(args.begin(), {"--dic", dir.File("dic")});
    const std::string outPath = stdoutPath.empty() ? dir.File("stdout") : stdoutPath, errPath = dir.File("stderr");
    const int status = test::RunProgram(VT_CLI, args, outPath, errPath);
    EXPECT_NE(status, -1) << "cannot start " << VT_CLI;
    return {status, stdoutPath.empty() ? ReadBytes(outPath) : "", ReadBytes(errPath)};
  }

  TempDir dir;
};

TEST_F(CliTest, EachCommandRewritesItsFileType) {
  struct Case {
    std::string command;
    std::string input;
    std::string output;
  };
  const std::vector<Case> cases = {
      {"spawn", "m,1,1\tmonster\tx\t1002,5\n", "m,1,1\tmonster\tPoring\t1002,5\n"},
      {"mob-db", "1113,DROPS,x,1\n", "1113,DROPS,Drops,1\n"},
      {"mob-list", "1113,x,5", "1113,Drops,5"},
      {"item-db", "502,A,x,0\r", "502,A,Orange Potion,0\r"},
      {"item-list", "501,x,1\r\n", "501,Red Potion,1\r\n"},
      {"fix-script", "getitem 501,1;\n", "getitem \"Red_Potion\",1;\n"},
      {"add-comments", "getitem 501,1;\n", "getitem 501,1;//Items: Red_Potion,\n"},
  };
  for (const auto& c : cases) {
    WriteBytes(dir.File("in.txt"), c.input);
    const Outcome r = Cli({c.command, dir.File("in.txt")});
    EXPECT_EQ(r.status, 0) << c.command << ": " << r.err;
    EXPECT_EQ(r.out, c.output) << c.command;
    EXPECT_EQ(ReadBytes(dir.File("in.txt")), c.input) << "the input was changed by " << c.command;
  }
}

TEST_F(CliTest, KeepsEveryByte) {
  const std::string input = std::string("\xFF\xFE,\0x,\x80\x81\r\r\n\n", 12) + std::string(100000, 'z');
  WriteBytes(dir.File("in.txt"), input);
  const Outcome r = Cli({"check-script", dir.File("in.txt")});
  EXPECT_EQ(r.status, 0);
  const Outcome copy = Cli({"item-list", dir.File("in.txt")});
  // The first line ends with a lone CR: every line does, and the last ends as in the file.
  const std::string expected = "\xFF\xFE,Unknown Item,\x80\x81\r\r\r" + std::string(100000, 'z');
  EXPECT_TRUE(copy.out == expected) << copy.out.size() << " bytes, not " << expected.size();
}

TEST_F(CliTest, WritesToAFileOrInPlaceOnlyOnSuccess) {
  WriteBytes(dir.File("a.txt"), "1002,A,x\n");
  WriteBytes(dir.File("b.txt"), "1002,B,x\ngetitem\n-2000,BAD,x\n1002,C,x\n");
  EXPECT_EQ(Cli({"-o", dir.File("out.txt"), "mob-db", dir.File("a.txt")}).status, 0);
  EXPECT_EQ(ReadBytes(dir.File("out.txt")), "1002,A,Poring\n");

  // One file fails: the other is still done, the failed one is not touched.
  const Outcome r = Cli({"-i", "mob-db", dir.File("a.txt"), dir.File("b.txt")});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, dir.File("b.txt") + ":3: Index Error - MOB_DB\n");
  EXPECT_EQ(ReadBytes(dir.File("a.txt")), "1002,A,Poring\n");
  EXPECT_EQ(ReadBytes(dir.File("b.txt")), "1002,B,x\ngetitem\n-2000,BAD,x\n1002,C,x\n");
}

TEST_F(CliTest, ANumberThatDoesNotParseKeepsItsLine) {
  WriteBytes(dir.File("s.txt"), "getitem 501,1;\nmes \"x\";\ngetitem 501;\n");
  const Outcome r = Cli({"add-comments", dir.File("s.txt")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "getitem 501,1;//Items: Red_Potion,\nmes \"x\";\ngetitem 501;\n");
  EXPECT_EQ(r.err, dir.File("s.txt") + ":1: Items: Red_Potion,\n" + dir.File("s.txt") +
                       ":3: '501;' is not a valid integer value #3\n");
}

TEST_F(CliTest, ReportsMessagesAndGoesOn) {
  WriteBytes(dir.File("box.txt"), "501,x\n20000,y\n-5,z\n502,w\n");
  const Outcome r = Cli({"item-list", dir.File("box.txt")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "501,Red Potion\n20000,Unknown Item\n-5,z\n502,Orange Potion\n");
  EXPECT_EQ(r.err, dir.File("box.txt") + ":3: Index Error - Item_DB\n");
}

TEST_F(CliTest, CheckScriptPrintsFindingsAndTellsByItsStatus) {
  WriteBytes(dir.File("good.txt"), "a\tscript\tGood\t1,{\n}\n");
  WriteBytes(dir.File("bad.txt"), "a script Bad 1,{\n");
  const Outcome good = Cli({"check-script", dir.File("good.txt")});
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.out, dir.File("good.txt") + ":1: Good #1\n");
  const Outcome both = Cli({"check-script", dir.File("good.txt"), dir.File("bad.txt")});
  EXPECT_EQ(both.status, 1);
  EXPECT_EQ(both.out, dir.File("good.txt") + ":1: Good #1\n" + dir.File("bad.txt") + ":1:  : No TABS #1\n" +
                          dir.File("bad.txt") + ":1: * Missing TAB #1\n" + dir.File("bad.txt") +
                          ": \xD0\x9A\xD0\xBE\xD0\xBB-\xD0\xB2\xD0\xBE{1} (0)\n");
}

TEST_F(CliTest, NamesAndDictionaryFolderAreChosen) {
  WriteBytes(dir.File("s.txt"), "getitem 502,1;\n");
  EXPECT_EQ(Cli({"--names", "name", "fix-script", dir.File("s.txt")}).out, "getitem \"Orange Potion\",1;\n");

  const Outcome missing = Cli({"--dic", dir.File("nowhere"), "mob-db", dir.File("s.txt")}, false);
  const std::string mobFile = dir.File("nowhere") + kPathSeparator + "mob_db.txt";
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "vardanetool-cli: Cannot open file " + mobFile + " (nor mob_db.yml, mob_db.conf)\n");
  EXPECT_EQ(missing.out, "");

  WriteBytes(dir.File("dic/item_db.txt"), "501,A,B\n-20000,X,Y\n");
  const Outcome broken = Cli({"item-db", dir.File("s.txt")});
  EXPECT_EQ(broken.status, 2);
  EXPECT_EQ(broken.err, dir.File("dic") + kPathSeparator + "item_db.txt:2: Index Error\n");
  // check-script reads no dictionary.
  EXPECT_EQ(Cli({"check-script", dir.File("s.txt")}).status, 0);
}

// A server's root folder as --dic, in each of its forms and modes; the
// client's table over the item names; what the dictionaries tell goes to
// standard error and changes no exit status.
TEST_F(CliTest, ReadsTheDictionariesOfAServersRootFolder) {
  const std::string servers = std::string(VT_TEST_DATA) + "/servers/";
  WriteBytes(dir.File("spawn.txt"),
             "harrowmere,0,0,0,0\tmonster\tx\t1002,5\n"
             "harrowmere,0,0,0,0\tmonster\tx\tHARROW_TYRANT,1\n");
  for (const std::string form : {"yaml", "conf", "txt"}) {
    const Outcome r = Cli({"--dic", servers + form, "spawn", dir.File("spawn.txt")}, false);
    EXPECT_EQ(r.status, 0) << form << r.err;
    EXPECT_EQ(r.out,
              "harrowmere,0,0,0,0\tmonster\tPuddle Slime\t1002,5\n"
              "harrowmere,0,0,0,0\tmonster\tHarrowmere Tyrant\tHARROW_TYRANT,1\n")
        << form;
    EXPECT_EQ(r.err, "") << form;
  }
  EXPECT_EQ(Cli({"--mode", "pre-renewal", "--dic", servers + "conf", "spawn", dir.File("spawn.txt")}, false).out,
            "harrowmere,0,0,0,0\tmonster\tBog Slime\t1002,5\n"
            "harrowmere,0,0,0,0\tmonster\tHarrowmere Tyrant\tHARROW_TYRANT,1\n");

  WriteBytes(dir.File("names.txt"), "// client\n501#Crimson Draught#\nnot a name\n");
  WriteBytes(dir.File("items.txt"), "501,Red_Potion,x,0\n");
  const Outcome named = Cli({"--item-names", dir.File("names.txt"), "item-db", dir.File("items.txt")});
  EXPECT_EQ(named.status, 0);
  EXPECT_EQ(named.out, "501,Red_Potion,Crimson Draught,0\n");
  EXPECT_EQ(named.err, dir.File("names.txt") + ": 1 item name taken from the client's table\n");

  WriteBytes(dir.File("dic/mob_db.txt"), "");
  std::filesystem::remove(dir.File("dic/mob_db.txt"));
  WriteBytes(dir.File("dic/mob_db.yml"), "Body:\n  - Id: 1002\n    Name: Slime\n  - Name: No Id\n");
  const Outcome noted = Cli({"spawn", dir.File("spawn.txt")});
  EXPECT_EQ(noted.status, 1);  // the alias line: no monster has it here
  EXPECT_EQ(noted.err.substr(0, noted.err.find('\n')),
            dir.File("dic") + kPathSeparator + "mob_db.yml:4: Entry has no Id");

  WriteBytes(dir.File("dic/mob_db.yml"), "Body:\n  - Id: 1002\n\tName: Slime\n");
  const Outcome broken = Cli({"spawn", dir.File("spawn.txt")});
  EXPECT_EQ(broken.status, 2);
  EXPECT_EQ(broken.err.find(dir.File("dic") + kPathSeparator + "mob_db.yml:3: "), 0u) << broken.err;
  EXPECT_EQ(broken.out, "");
}

TEST_F(CliTest, RefusesWrongUsageWithoutTouchingAnything) {
  WriteBytes(dir.File("a.txt"), "1002,A,x\n");
  const std::vector<std::pair<std::vector<std::string>, std::string>> wrong = {
      {{}, "no command given"},
      {{"mob-db"}, "no file given"},
      {{"translate", dir.File("a.txt")}, "unknown command translate"},
      {{"--frobnicate", "mob-db", dir.File("a.txt")}, "unknown option --frobnicate"},
      {{"mob-db", dir.File("a.txt"), "--frobnicate"}, "unknown option --frobnicate"},
      {{"--names", "alias2", "fix-script", dir.File("a.txt")}, "--names takes alias or name"},
      {{"-o", dir.File("o.txt"), "-i", "mob-db", dir.File("a.txt")}, "-o and -i exclude each other"},
      {{"mob-db", dir.File("a.txt"), "-i", "-o", dir.File("o.txt")}, "-o and -i exclude each other"},
      {{"-o", dir.File("o.txt"), "mob-db", dir.File("a.txt"), dir.File("a.txt")}, "-o takes one FILE"},
      {{"mob-db", dir.File("a.txt"), dir.File("a.txt")}, "several files need -i"},
      {{"-i", "check-script", dir.File("a.txt")}, "check-script writes no text: no -o or -i"},
      {{"mob-db", dir.File("a.txt"), "-o"}, "-o needs a value"},
      {{"--", "-i", "mob-db", dir.File("a.txt")}, "unknown command -i"},  // after "--" nothing is an option
      {{"--dic"}, "--dic needs a value"},
      {{"--mode", "re", "mob-db", dir.File("a.txt")}, "--mode takes renewal or pre-renewal"},
      {{"mob-db", dir.File("a.txt"), "--item-names"}, "--item-names needs a value"},
  };
  for (const auto& [args, why] : wrong) {
    const Outcome r = Cli(args);
    EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(r.err.find("vardanetool-cli: " + why + "\nusage: vardanetool-cli"), 0u) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("o.txt")));
  EXPECT_EQ(ReadBytes(dir.File("a.txt")), "1002,A,x\n");
  EXPECT_NE(Cli({"--version"}, false).out.find("vardanetool-cli "), std::string::npos);
}

// Options may follow COMMAND, as in most tools; "--" ends them.
TEST_F(CliTest, AcceptsOptionsAfterTheCommand) {
  WriteBytes(dir.File("a.txt"), "1002,A,x\n");
  WriteBytes(dir.File("s.txt"), "getitem 502,1;\n");
  EXPECT_EQ(Cli({"mob-db", dir.File("a.txt"), "-o", dir.File("o.txt")}).status, 0);
  EXPECT_EQ(ReadBytes(dir.File("o.txt")), "1002,A,Poring\n");
  EXPECT_EQ(Cli({"fix-script", dir.File("s.txt"), "--names", "name"}).out, "getitem \"Orange Potion\",1;\n");
  // Given twice, the last holds.
  EXPECT_EQ(Cli({"--names", "alias", "fix-script", dir.File("s.txt"), "--names", "name"}).out,
            "getitem \"Orange Potion\",1;\n");
  EXPECT_EQ(Cli({"mob-db", "-i", dir.File("a.txt")}).status, 0);
  EXPECT_EQ(ReadBytes(dir.File("a.txt")), "1002,A,Poring\n");
  const Outcome dashed = Cli({"mob-db", "--", "-i"});
  EXPECT_EQ(dashed.status, 2);
  EXPECT_EQ(dashed.err, "-i: Cannot open file -i\n");  // a FILE, not an option
  EXPECT_EQ(Cli({"mob-db", dir.File("a.txt"), "--help"}).out.find("usage: vardanetool-cli"), 0u);
}

// The commands of the help are those of the command table, in its order:
// the order of the window's file-type group.
TEST_F(CliTest, HelpListsTheTableCommandsWithColumnsFromTheLongestName) {
  const Outcome help = Cli({"--help"}, false);
  EXPECT_EQ(help.status, 0);
  std::istringstream lines(help.out.substr(help.out.find("Commands")));
  std::string line;
  std::getline(lines, line);
  std::vector<std::pair<size_t, size_t>> columns;  // end of the name, start of the text
  std::vector<std::string> names;
  while (std::getline(lines, line) && !line.empty()) {
    columns.emplace_back(line.find(' ', 2), line.find_first_not_of(' ', line.find(' ', 2)));
    names.push_back(line.substr(2, columns.back().first - 2));
  }
  std::vector<std::string> tableNames;
  for (const Command& c : Commands()) tableNames.emplace_back(c.batchName);
  ASSERT_EQ(names, tableNames);
  const size_t longest = std::max_element(columns.begin(), columns.end())->first;
  for (const auto& [nameEnd, textStart] : columns) EXPECT_EQ(textStart, longest + 2) << help.out;
  EXPECT_NE(help.out.find("Exit status"), std::string::npos);
}

// 0: done, nothing reported; 1: done, a problem reported (and the text
// written); 2: an error, nothing written for that file.
// lint-script over the folders of tests/data/lint-script: all files of one
// call checked together, so a name repeated in another file is reported;
// each folder's expected.txt is what it prints, with paths relative to it.
TEST_F(CliTest, LintScriptChecksTheFilesOfOneCallTogether) {
  namespace fs = std::filesystem;
  for (const char* name : {"clean", "planted"}) {
    const fs::path folder = fs::path(VT_TEST_DATA) / "lint-script" / name;
    std::vector<std::string> files;
    for (const auto& f : fs::recursive_directory_iterator(folder)) {
      // With "/" between folders on Windows too, as expected.txt names them.
      if (f.is_regular_file() && f.path().filename() != "expected.txt") files.push_back(f.path().generic_string());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> args = {"--dic", VT_SAMPLE_DIC, "lint-script"};
    args.insert(args.end(), files.begin(), files.end());
    const Outcome lint = Cli(args, false);
    std::string printed = lint.out;
    const std::string prefix = folder.generic_string() + "/";
    for (size_t at; (at = printed.find(prefix)) != std::string::npos;) printed.erase(at, prefix.size());
    const std::string expected = ReadBytes((folder / "expected.txt").string());
    EXPECT_EQ(printed, expected) << name;
    EXPECT_EQ(lint.err, "") << name;
    EXPECT_EQ(lint.status, expected.empty() ? 0 : 1) << name;
  }
  const Outcome written = Cli({"-o", dir.File("out.txt"), "lint-script", dir.File("dic/item_db.txt")});
  EXPECT_EQ(written.status, 2);
  EXPECT_EQ(written.err.rfind("vardanetool-cli: lint-script writes no text: no -o or -i\n", 0), 0u) << written.err;
}

// lint-script with a server's root folder and no FILE: the scripts the
// server's lists load, in their order; tests/data/lint-server/<form>/
// expected.txt is what it prints, with paths relative to the root. The
// spread server's findings hang on the files before them, and on the
// dictionaries, which load while the scripts are read.
TEST_F(CliTest, LintScriptWithoutFileLintsWhatTheServerLoads) {
  namespace fs = std::filesystem;
  const std::string servers = std::string(VT_TEST_DATA) + "/servers/";
  for (const char* form : {"txt", "yaml", "conf", "spread"}) {
    const Outcome lint = Cli({"--dic", servers + form, "lint-script"}, false);
    std::string printed = lint.out;
    std::replace(printed.begin(), printed.end(), '\\', '/');
    const std::string prefix = servers + form + "/";
    for (size_t at; (at = printed.find(prefix)) != std::string::npos;) printed.erase(at, prefix.size());
    EXPECT_EQ(printed, ReadBytes((fs::path(VT_TEST_DATA) / "lint-server" / form / "expected.txt").string())) << form;
    EXPECT_EQ(lint.err, "") << form;
    EXPECT_EQ(lint.status, 1) << form;
  }
  // A server's file checked alone knows the functions of all the server loads.
  const Outcome one = Cli({"--dic", servers + "txt", "lint-script", servers + "txt/npc/town.txt"}, false);
  EXPECT_NE(one.out.find("town.txt:5: Function F_Retired is defined in no script"), std::string::npos) << one.out;
  EXPECT_EQ(one.out.find("F_Harrow"), std::string::npos) << one.out;
  EXPECT_EQ(one.out.find("F_BadgeShop"), std::string::npos) << one.out;
  // A function of a later FILE of the call counts, though the server does not load it yet.
  WriteBytes(dir.File("new.txt"), "-\tscript\tNew\t-1,{\n\tcallfunc \"F_New\";\n}\n");
  WriteBytes(dir.File("newfunc.txt"), "function\tscript\tF_New\t{\n\treturn;\n}\n");
  const Outcome both =
      Cli({"--dic", servers + "txt", "lint-script", dir.File("new.txt"), dir.File("newfunc.txt")}, false);
  EXPECT_EQ(both.out, "");
  EXPECT_EQ(both.status, 0);
  // Without a server's root folder there is nothing to load.
  const Outcome noRoot = Cli({"lint-script"});
  EXPECT_EQ(noRoot.status, 2);
  EXPECT_NE(noRoot.err.find("no file given, and --dic is no server's root folder"), std::string::npos) << noRoot.err;
  const std::string unlisted = dir.File("unlisted");  // the conf server's databases, without its lists
  std::filesystem::create_directory(unlisted);
  std::filesystem::copy(servers + "conf/db", unlisted + "/db", std::filesystem::copy_options::recursive);
  const Outcome noLists = Cli({"--dic", unlisted, "lint-script"}, false);
  EXPECT_EQ(noLists.status, 2);
  EXPECT_NE(noLists.err.find("scripts_main.conf"), std::string::npos) << noLists.err;
  // The scripts are read while the dictionaries load, but a dictionary that
  // does not load is all that is told, as if it had loaded first.
  std::filesystem::remove(unlisted + "/db/re/item_db.conf");
  const Outcome noItems = Cli({"--dic", unlisted, "lint-script"}, false);
  EXPECT_EQ(noItems.status, 2);
  EXPECT_NE(noItems.err.find("item_db"), std::string::npos) << noItems.err;
  EXPECT_EQ(noItems.err.find("scripts_main.conf"), std::string::npos) << noItems.err;
  EXPECT_EQ(noItems.out, "");
  EXPECT_EQ(Cli({"spawn"}).status, 2);  // a command that rewrites still needs its FILE
}

TEST_F(CliTest, TheExitStatusTellsWhatHappened) {
  struct Case {
    std::string command;
    std::string input;
    int status;
  };
  const std::vector<Case> cases = {
      {"mob-db", "1002,A,x\n", 0},
      {"item-list", "501,x,1\n", 0},
      {"check-script", "a\tscript\tGood\t1,{\n}\n", 0},
      {"item-db", "501,A,x\n-1,B,y\n", 1},  // an Index Error in a command that goes on
      {"item-list", "1,501,12\n", 1},       // a kept line: its second field is a number
      {"mob-list", "-1,x,1\n", 1},
      {"fix-script", "getitem 503,1;\n", 1},  // no name for the item
      {"fix-script", "getitem 501 ;\n", 1},   // a number that does not parse
      {"add-comments", "getitem 501;\n", 1},
      {"check-script", "a script x 1,{\n", 1},
      {"mob-db", "1002,A,x\n-1,B,y\n", 2},  // the command stopped
      {"spawn", "a\tmonster\tx\t-1\n", 2},
  };
  for (const auto& c : cases) {
    WriteBytes(dir.File("in.txt"), c.input);
    const Outcome r = Cli({c.command, dir.File("in.txt")});
    EXPECT_EQ(r.status, c.status) << c.command << ": " << c.input << r.err;
    if (c.command == "check-script") continue;
    EXPECT_EQ(r.out.empty(), c.status == 2) << c.command << ": " << c.input;
    EXPECT_EQ(r.err.empty(), c.status == 0) << c.command << ": " << r.err;
  }
  // A file that cannot be read: 2 as well, and the other files are still done.
  WriteBytes(dir.File("in.txt"), "1002,A,x\n");
  const Outcome missing = Cli({"-i", "mob-db", dir.File("missing.txt"), dir.File("in.txt")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(ReadBytes(dir.File("in.txt")), "1002,A,Poring\n");
}

// A file in which no line changed is not rewritten: its bytes, line breaks
// and time stamps stay, so version control sees no change.
TEST_F(CliTest, InPlaceLeavesAnUnchangedFileUntouched) {
  namespace fs = std::filesystem;
  const std::vector<std::string> unchanged = {
      "1002,PORING,Poring\n1113,DROPS,Drops\n",
      "1002,PORING,Poring\r\n1113,DROPS,Drops\n// mixed breaks\r",  // would be saved with CR LF throughout
      "// nothing to translate",
      "",
  };
  // In whole seconds: Windows keeps a file's time in steps of 100 ns.
  const fs::file_time_type old =
      std::chrono::floor<std::chrono::seconds>(fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
  for (const auto& bytes : unchanged) {
    const std::string path = dir.File("done.txt");
    WriteBytes(path, bytes);
    fs::last_write_time(path, old);
    struct stat before {};
    ::stat(path.c_str(), &before);
    const Outcome r = Cli({"-i", "mob-db", path});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(fs::last_write_time(path), old) << bytes;
    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced: " << bytes;  // always 0 on Windows
  }
  // Nor is a temporary file left beside it.
  for (const std::string& name : dir.Names()) EXPECT_EQ(name.find(".vt-"), std::string::npos) << name;
  // A file that changes is written, with its own line breaks.
  WriteBytes(dir.File("todo.txt"), "1002,PORING,x\n1113,DROPS,y");
  fs::last_write_time(dir.File("todo.txt"), old);
  EXPECT_EQ(Cli({"-i", "mob-db", dir.File("todo.txt")}).status, 0);
  EXPECT_EQ(ReadBytes(dir.File("todo.txt")), "1002,PORING,Poring\n1113,DROPS,Drops");
  EXPECT_NE(fs::last_write_time(dir.File("todo.txt")), old);
}

// LF files and files whose last line has no break come back as they went in.
TEST_F(CliTest, LineBreaksComeBackAsTheyWentIn) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"getitem 501,1;\nmes \"Hi\";\n", "getitem \"Red_Potion\",1;\nmes \"Hi\";\n"},
      {"getitem 501,1;\nmes \"Hi\";", "getitem \"Red_Potion\",1;\nmes \"Hi\";"},
      {"getitem 501,1;\r\nmes \"Hi\";", "getitem \"Red_Potion\",1;\r\nmes \"Hi\";"},
      {"getitem 501,1;\rmes \"Hi\";\r", "getitem \"Red_Potion\",1;\rmes \"Hi\";\r"},
      {"getitem 501,1;", "getitem \"Red_Potion\",1;"},
  };
  for (const auto& [input, output] : cases) {
    WriteBytes(dir.File("s.txt"), input);
    EXPECT_EQ(Cli({"fix-script", dir.File("s.txt")}).out, output);
    EXPECT_EQ(Cli({"fix-script", dir.File("s.txt"), "-o", dir.File("o.txt")}).status, 0);
    EXPECT_EQ(ReadBytes(dir.File("o.txt")), output);
    EXPECT_EQ(Cli({"-i", "fix-script", dir.File("s.txt")}).status, 0);
    EXPECT_EQ(ReadBytes(dir.File("s.txt")), output);
  }
}

// A command that may stop prints all of a file or nothing, a file too large to
// hold in memory (held in a temporary file) included.
TEST_F(CliTest, ACommandThatStopsPrintsNothingOfALargeFile) {
  std::string lines, translated;
  for (int i = 0; i < 1000000; ++i) lines += "1002,A,x\n", translated += "1002,A,Poring\n";  // 9 MB
  WriteBytes(dir.File("big.txt"), lines + "-1,B,y\n");
  const Outcome stopped = Cli({"mob-db", dir.File("big.txt")});
  EXPECT_EQ(stopped.status, 2);
  EXPECT_EQ(stopped.err, dir.File("big.txt") + ":1000001: Index Error - MOB_DB\n");
  EXPECT_EQ(stopped.out.size(), 0u);
  WriteBytes(dir.File("big.txt"), lines + "1113,C,z");
  const Outcome done = Cli({"mob-db", dir.File("big.txt")});
  EXPECT_EQ(done.status, 0);
  EXPECT_EQ(done.err, "");
  EXPECT_TRUE(done.out == translated + "1113,C,Drops") << done.out.size() << " bytes";

  // A command that goes on at a bad ID goes over the file once: each message
  // once, and the whole text.
  WriteBytes(dir.File("big.txt"), lines + "-1,B,y\n");
  const Outcome goesOn = Cli({"item-db", dir.File("big.txt")});
  EXPECT_EQ(goesOn.status, 1);
  EXPECT_EQ(goesOn.err, dir.File("big.txt") + ":1000001: Index Error - Item_DB\n");
  EXPECT_EQ(goesOn.out.size(), lines.size() + 7);
}

// mob-db reads a file ahead until a line tells its form, then takes a YAML
// database whole: a comment of megabytes before it, longer than the blocks
// the file is read in, comes out whole too.
TEST_F(CliTest, ALineLongerThanABlockBeforeTheFormComesOutWhole) {
  const std::string comment = "# " + std::string(3u << 20, 'x') + "\n";
  WriteBytes(dir.File("mob_db.yml"), comment + "Body:\n  - Id: 1002\n    Name: x\n");
  const Outcome r = Cli({"mob-db", dir.File("mob_db.yml")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out == comment + "Body:\n  - Id: 1002\n    Name: Poring\n") << r.out.size() << " bytes";
}

// A file that can be read only once (a pipe) is held whole by a command that
// may stop: what it prints is all of the file or nothing.
TEST_F(CliTest, ACommandThatStopsPrintsNothingOfAPipeEither) {
#ifdef _WIN32
  GTEST_SKIP() << "no named pipes in the file system";
#else
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // More than the blocks the text is written in.
  std::string lines, translated;
  for (int i = 0; i < 150000; ++i) lines += "1002,A,x\n", translated += "1002,A,Poring\n";
  // A YAML database is read whole from the pipe, which tells no size.
  std::string entries = "Body:\n", translatedEntries = entries;
  for (int i = 0; i < 150000; ++i) {
    entries += "  - Id: 1002\n    Name: x\n";
    translatedEntries += "  - Id: 1002\n    Name: Poring\n";
  }
  for (const auto& [input, status, output] :
       std::vector<std::tuple<std::string, int, std::string>>{{lines + "-1,B,y\n1113,C,z\n", 2, ""},
                                                              {lines + "1113,C,z", 0, translated + "1113,C,Drops"},
                                                              {entries + "  - Id: -1\n", 2, ""},
                                                              {entries, 0, translatedEntries}}) {
    std::thread writer([&fifo, input = input] { std::ofstream(fifo, std::ios::binary) << input; });
    const Outcome r = Cli({"mob-db", fifo});
    writer.join();
    EXPECT_EQ(r.status, status) << r.err;
    EXPECT_TRUE(r.out == output) << r.out.size() << " bytes, not " << output.size();
  }
#endif
}

// A run killed while it writes its text (the input is a pipe that is never
// closed, so it waits) leaves neither the target nor its temporary file.
TEST_F(CliTest, AnInterruptedSaveLeavesNoTemporaryFile) {
#ifdef _WIN32
  GTEST_SKIP() << "no named pipes in the file system, and no signals";
#else
  const std::string fifo = dir.File("pipe"), target = dir.File("out.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The shell starts the tool, feeds it a line and holds the pipe open, waits
  // for the temporary file, then ends the tool as `kill` does.
  const std::string script = std::string("'") + VT_CLI + "' --dic '" + dir.File("dic") + "' -o '" + target +
                             "' mob-list '" + fifo + "' & tool=$!\n" + "exec 3> '" + fifo +
                             "'\nprintf '1002,1\\n' >&3\n"
                             "for i in $(seq 200); do ls '" +
                             target +
                             "'.vt-* > /dev/null 2>&1 && break; sleep 0.05; done\n"
                             "kill -TERM $tool\nwait $tool\necho $?\n";
  ASSERT_EQ(test::RunProgram("/bin/sh", {"-c", script}, dir.File("stdout"), dir.File("stderr")), 0)
      << ReadBytes(dir.File("stderr"));
  EXPECT_EQ(ReadBytes(dir.File("stdout")), "143\n");  // ended by the signal
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"dic", "pipe", "stderr", "stdout"}));
#endif
}

TEST_F(CliTest, StandardOutputThatCannotBeWrittenIsAnError) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no device that refuses every write, as /dev/full does";
#endif
  WriteBytes(dir.File("a.txt"), "1002,A,x\n");
  WriteBytes(dir.File("s.txt"), "a script x 1,{\n");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"mob-db", dir.File("a.txt")},
        std::vector<std::string>{"check-script", dir.File("s.txt")}, std::vector<std::string>{"--help"}}) {
    const Outcome r = Cli(args, true, "/dev/full");
    EXPECT_EQ(r.status, 2) << args.front();
    EXPECT_EQ(r.err.substr(r.err.find("vardanetool-cli:")), "vardanetool-cli: cannot write to standard output\n")
        << r.err;
  }
}

TEST_F(CliTest, FilesThatCannotBeReadOrWritten) {
  WriteBytes(dir.File("empty.txt"), "");
  const Outcome empty = Cli({"mob-db", dir.File("empty.txt")});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");

  const Outcome missing = Cli({"mob-db", dir.File("missing.txt")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, dir.File("missing.txt") + ": Cannot open file " + dir.File("missing.txt") + "\n");

  const Outcome folder = Cli({"-o", dir.Path().string(), "mob-db", dir.File("empty.txt")});
  EXPECT_EQ(folder.status, 2);
  EXPECT_EQ(folder.err, dir.File("empty.txt") + ": Cannot create file " + dir.Path().string() + "\n");
}

TEST_F(CliTest, BadInputComesOutByteForByte) {
  for (const auto& input : test::BadInputs()) {
    WriteBytes(dir.File("in.txt"), input.bytes);
    for (const char* command : {"fix-script", "add-comments", "mob-db", "spawn"}) {
      const Outcome r = Cli({"-o", dir.File("out.txt"), command, dir.File("in.txt")});
      EXPECT_EQ(r.status, 0) << input.name << ", " << command << ": " << r.err;
      EXPECT_TRUE(ReadBytes(dir.File("out.txt")) == test::AsSaved(input.bytes)) << input.name << ", " << command;
    }
    EXPECT_LE(Cli({"check-script", dir.File("in.txt")}).status, 1) << input.name;
  }
}

TEST_F(CliTest, ABrokenDictionaryStopsEveryCommandThatReadsIt) {
  WriteBytes(dir.File("s.txt"), "getitem 501,1;\n");
  struct Case {
    std::string dictionary;
    std::string error;  // empty: the dictionary is fine
  };
  const std::vector<Case> cases = {
      {"501,A,B\n20000,X,Y\n", ""},  // IDs have no ceiling
      {"501,A,B\n-1,X,Y\n", ":2: Index Error"},
      {"3000000000,X,Y\n", ":1: Index Error"},        // past 32 bits: a bad ID
      {"4294967797,WRAPPED,W\n", ":1: Index Error"},  // past 32 bits, not item 501
      {"abc,ZERO,Z\n//comment,,\n", ""},              // not numeric: ID 0
  };
  for (const auto& c : cases) {
    WriteBytes(dir.File("dic/item_db.txt"), c.dictionary);
    const Outcome r = Cli({"fix-script", dir.File("s.txt")});
    if (c.error.empty()) {
      EXPECT_NE(r.status, 2) << c.dictionary << r.err;  // 1 when the dictionary does not name 501
    } else {
      EXPECT_EQ(r.status, 2) << c.dictionary;
      EXPECT_EQ(r.err, dir.File("dic") + kPathSeparator + "item_db.txt" + c.error + "\n");
      EXPECT_EQ(r.out, "");
    }
  }
}

TEST_F(CliTest, TargetsThatCannotBeWrittenLeaveEverythingAsItWas) {
  WriteBytes(dir.File("in.txt"), "1002,A,x\n");
  std::filesystem::create_directory(dir.File("folder"));
  for (const std::string& target : {dir.File("no/such/folder/out.txt"), dir.File("folder")}) {
    const Outcome r = Cli({"-o", target, "mob-db", dir.File("in.txt")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, dir.File("in.txt") + ": Cannot create file " + target + "\n");
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("folder")));
  const Outcome folder = Cli({"mob-db", dir.File("folder")});
  EXPECT_EQ(folder.err, dir.File("folder") + ": Cannot open file " + dir.File("folder") + "\n");
}

TEST_F(CliTest, FileNamesOutsideAsciiArriveWhole) {
  // On Windows no single ANSI code page holds both alphabets.
  const std::string in = dir.File("Поринг ü.txt"), out = dir.File("выход ü.txt"), missing = dir.File("нет.txt");
  WriteBytes(in, "1002,A,x\n");
  const Outcome r = Cli({"-o", out, "mob-db", in});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(out), "1002,A,Poring\n");
  EXPECT_EQ(Cli({"mob-db", missing}).err, missing + ": Cannot open file " + missing + "\n");
}

// A real server's root is often partly broken: an import that cannot be read,
// a file of binary bytes among the scripts, a database entry with an Id past
// every ID. Each is reported, and everything else works as before: no run
// fails, and nothing is lost or half-written.
TEST_F(CliTest, APartlyBrokenServerRootKeepsWorkingForEverythingElse) {
  namespace fs = std::filesystem;
  const fs::path root = dir.Path() / "root";
  fs::copy(fs::path(VT_TEST_DATA) / "servers" / "yaml", root, fs::copy_options::recursive);
  fs::remove(root / "db/import/item_db.yml");
  fs::create_directory(root / "db/import/item_db.yml");
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) % 256);
  WriteBytes((root / "npc/custom/badges.txt").string(), binary);
  std::string mobs = ReadBytes((root / "db/re/mob_db.yml").string());
  mobs.replace(mobs.find("  - Id: 1002"), 12, "  - Id: 99999999999");
  WriteBytes((root / "db/re/mob_db.yml").string(), mobs);
  const std::string rootArg = root.string();

  const Outcome lint = Cli({"--dic", rootArg, "lint-script"}, false);
  EXPECT_EQ(lint.status, 1) << lint.err;
  EXPECT_NE(lint.err.find("Import db/import/item_db.yml not found: passed over"), std::string::npos) << lint.err;
  EXPECT_NE(lint.err.find("Entry has no numeric Id: its Id is \"99999999999\""), std::string::npos) << lint.err;
  EXPECT_NE(lint.out.find(NativePath("npc/town.txt") + ":7: Safety_Ring_ is no item alias"), std::string::npos)
      << lint.out;
  EXPECT_NE(lint.out.find(NativePath("npc/custom/badges.txt") + ":"), std::string::npos) << lint.out;

  const fs::path scripts[] = {root / "npc/town.txt", root / "npc/custom/badges.txt", root / "npc/functions.txt"};
  for (const char* command : {"fix-script", "add-comments"}) {
    SCOPED_TRACE(command);
    std::vector<std::string> args = {"--dic", rootArg, "-i", command};
    for (const fs::path& script : scripts) args.push_back(script.string());
    const Outcome run = Cli(args, false);
    EXPECT_NE(run.status, 2) << run.err;
    EXPECT_EQ(ReadBytes(scripts[1].string()), binary);  // no item command in it: nothing to write
  }

  const Outcome mobDb = Cli({"--dic", rootArg, "mob-db", (root / "db/re/mob_db.yml").string()}, false);
  EXPECT_EQ(mobDb.status, 0) << mobDb.err;
  EXPECT_NE(mobDb.out.find("  - Id: 99999999999\r\n    AegisName: PUDDLE_SLIME\r\n    Name: Puddle Slime\r\n"),
            std::string::npos);  // passed over, as it stands
  EXPECT_EQ(std::count(mobDb.out.begin(), mobDb.out.end(), '\n'), std::count(mobs.begin(), mobs.end(), '\n'));
}

}  // namespace
}  // namespace vt
