// The batch front end driven through its executable, as a user runs it.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "TestSupport.h"

namespace vt {
namespace {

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

  // Runs the executable with args (the dictionary folder first unless told).
  Outcome Cli(std::vector<std::string> args, bool withDic = true) {
    if (withDic) args.insert(args.begin(), {"--dic", dir.File("dic")});
    const std::string outPath = dir.File("stdout"), errPath = dir.File("stderr");
    const int status = test::RunProgram(VT_CLI, args, outPath, errPath);
    EXPECT_NE(status, -1) << "cannot start " << VT_CLI;
    return {status, ReadBytes(outPath), ReadBytes(errPath)};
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
      {"spawn", "m,1,1\tmonster\tx\t1002,5\n", "m,1,1\tmonster\tPoring\t1002,5\r\n"},
      {"mob-db", "1113,DROPS,x,1\n", "1113,DROPS,Drops,1\r\n"},
      {"mob-list", "1113,x,5", "1113,Drops,5\r\n"},
      {"item-db", "502,A,x,0\r", "502,A,Orange Potion,0\r\n"},
      {"item-list", "501,x,1\r\n", "501,Red Potion,1\r\n"},
      {"fix-script", "getitem 501,1;\n", "getitem \"Red_Potion\",1;\r\n"},
      {"add-comments", "getitem 501,1;\n", "getitem 501,1;//Items: Red_Potion,\r\n"},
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
  const std::string expected = "\xFF\xFE,Unknown Item,\x80\x81\r\n\r\n\r\n" + std::string(100000, 'z') + "\r\n";
  EXPECT_TRUE(copy.out == expected) << copy.out.size() << " bytes, not " << expected.size();
}

TEST_F(CliTest, WritesToAFileOrInPlaceOnlyOnSuccess) {
  WriteBytes(dir.File("a.txt"), "1002,A,x\n");
  WriteBytes(dir.File("b.txt"), "1002,B,x\ngetitem\n2000,BAD,x\n1002,C,x\n");
  EXPECT_EQ(Cli({"-o", dir.File("out.txt"), "mob-db", dir.File("a.txt")}).status, 0);
  EXPECT_EQ(ReadBytes(dir.File("out.txt")), "1002,A,Poring\r\n");

  // One file fails: the other is still done, the failed one is not touched.
  const Outcome r = Cli({"-i", "mob-db", dir.File("a.txt"), dir.File("b.txt")});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, dir.File("b.txt") + ":3: Index Error - MOB_DB\n");
  EXPECT_EQ(ReadBytes(dir.File("a.txt")), "1002,A,Poring\r\n");
  EXPECT_EQ(ReadBytes(dir.File("b.txt")), "1002,B,x\ngetitem\n2000,BAD,x\n1002,C,x\n");
}

TEST_F(CliTest, AConversionErrorWritesNoText) {
  WriteBytes(dir.File("s.txt"), "getitem 501,1;\nmes \"x\";\ngetitem 501;\n");
  const Outcome r = Cli({"add-comments", dir.File("s.txt")});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, dir.File("s.txt") + ":1: Items: Red_Potion,\n" + dir.File("s.txt") +
                       ":3: '' is not a valid integer value\n");
}

TEST_F(CliTest, ReportsMessagesAndGoesOn) {
  WriteBytes(dir.File("box.txt"), "501,x\n20000,y\n-5,z\n502,w\n");
  const Outcome r = Cli({"item-list", dir.File("box.txt")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "501,Red Potion\r\n20000,y\r\n-5,z\r\n502,Orange Potion\r\n");
  EXPECT_EQ(r.err, dir.File("box.txt") + ":2: Index Error - Item_DB\n" + dir.File("box.txt") +
                       ":3: Index Error - Item_DB\n");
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
  EXPECT_EQ(Cli({"--names", "name", "fix-script", dir.File("s.txt")}).out, "getitem \"Orange Potion\",1;\r\n");

  const Outcome missing = Cli({"--dic", dir.File("nowhere"), "mob-db", dir.File("s.txt")}, false);
  const std::string mobFile = dir.File("nowhere") + kPathSeparator + "mob_db.txt";
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, mobFile + ": Cannot open file " + mobFile + "\n");
  EXPECT_EQ(missing.out, "");

  WriteBytes(dir.File("dic/item_db.txt"), "501,A,B\n20000,X,Y\n");
  const Outcome broken = Cli({"item-db", dir.File("s.txt")});
  EXPECT_EQ(broken.status, 2);
  EXPECT_EQ(broken.err, dir.File("dic") + kPathSeparator + "item_db.txt:2: Index Error\n");
  // check-script reads no dictionary.
  EXPECT_EQ(Cli({"check-script", dir.File("s.txt")}).status, 0);
}

TEST_F(CliTest, RefusesWrongUsageWithoutTouchingAnything) {
  WriteBytes(dir.File("a.txt"), "1002,A,x\n");
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"mob-db"},
      {"translate", dir.File("a.txt")},
      {"--frobnicate", "mob-db", dir.File("a.txt")},
      {"--names", "alias2", "fix-script", dir.File("a.txt")},
      {"-o", dir.File("o.txt"), "-i", "mob-db", dir.File("a.txt")},
      {"-o", dir.File("o.txt"), "mob-db", dir.File("a.txt"), dir.File("a.txt")},
      {"mob-db", dir.File("a.txt"), dir.File("a.txt")},
      {"-i", "check-script", dir.File("a.txt")},
      {"--dic"},
  };
  for (const auto& args : wrong) {
    const Outcome r = Cli(args);
    EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
    EXPECT_NE(r.err.find("usage: vardanetool-cli"), std::string::npos);
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("o.txt")));
  EXPECT_EQ(ReadBytes(dir.File("a.txt")), "1002,A,x\n");
  EXPECT_EQ(Cli({"--help"}, false).status, 0);
  EXPECT_NE(Cli({"--version"}, false).out.find("vardanetool-cli "), std::string::npos);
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

}  // namespace
}  // namespace vt

#include "BadInput.h"

namespace vt {
namespace {

TEST_F(CliTest, BadInputComesOutByteForByte) {
  for (const auto& input : test::BadInputs()) {
    WriteBytes(dir.File("in.txt"), input.bytes);
    for (const char* command : {"fix-script", "add-comments", "mob-db", "spawn"}) {
      const Outcome r = Cli({"-o", dir.File("out.txt"), command, dir.File("in.txt")});
      EXPECT_EQ(r.status, 0) << input.name << ", " << command << ": " << r.err;
      EXPECT_TRUE(ReadBytes(dir.File("out.txt")) == test::WithCrLfBreaks(input.bytes)) << input.name << ", " << command;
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
      {"501,A,B\n20000,X,Y\n", ":2: Index Error"},
      {"501,A,B\n-1,X,Y\n", ":2: Index Error"},
      {"99999999999,X,Y\n", ":1: Index Error"},  // wraps around to an ID out of range
      {"4294967797,WRAPPED,W\n", ""},            // wraps around to 501
      {"abc,ZERO,Z\n//comment,,\n", ""},         // not numeric: ID 0
  };
  for (const auto& c : cases) {
    WriteBytes(dir.File("dic/item_db.txt"), c.dictionary);
    const Outcome r = Cli({"fix-script", dir.File("s.txt")});
    if (c.error.empty()) {
      EXPECT_EQ(r.status, 0) << c.dictionary << r.err;
    } else {
      EXPECT_EQ(r.status, 2) << c.dictionary;
      EXPECT_EQ(r.err, dir.File("dic") + kPathSeparator + "item_db.txt" + c.error + "\n");
      EXPECT_EQ(r.out, "");
    }
  }
  WriteBytes(dir.File("dic/item_db.txt"), "4294967797,WRAPPED,W\n");
  EXPECT_EQ(Cli({"fix-script", dir.File("s.txt")}).out, "getitem \"WRAPPED\",1;\r\n");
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

}  // namespace
}  // namespace vt

namespace vt {
namespace {

TEST_F(CliTest, FileNamesOutsideAsciiArriveWhole) {
  // On Windows no single ANSI code page holds both alphabets.
  const std::string in = dir.File("Поринг ü.txt"), out = dir.File("выход ü.txt"), missing = dir.File("нет.txt");
  WriteBytes(in, "1002,A,x\n");
  const Outcome r = Cli({"-o", out, "mob-db", in});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(out), "1002,A,Poring\r\n");
  EXPECT_EQ(Cli({"mob-db", missing}).err, missing + ": Cannot open file " + missing + "\n");
}

}  // namespace
}  // namespace vt
