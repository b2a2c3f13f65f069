/*
 * Tests reading a server's names: the commands, signatures, constants, conditional-comment
 * features and maps that a lint run checks scripts against. ReadServerNames fills a ServerNames
 * from a fixture server root, and the Add* functions fill one straight from text, so a case can
 * test one parser on a short string. Known turns true only when a command list is found; constants
 * alone leave it false. Signature gives a pointer that is null for an unknown or unparsed
 * signature, and Notes collects one line for each part of the source that could not be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "script/ServerNames.h"

namespace vt {
namespace {

// Fixture roots as the tests use them: "scripted" has server source, "documented" only
// documentation, and "txt", "yaml" and a missing folder give no command list.
const std::string kServers = std::string(VT_TEST_DATA) + "/servers/";

TEST(ServerNames, CommandsAndConstantsFromTheSource) {
  const ServerNames names = ReadServerNames(kServers + "scripted");
  EXPECT_TRUE(names.Known());
  // "MES" passes next to "mes", so command lookup ignores case.
  for (const char* command : {"mes", "close", "getitem", "setr", "lantern", "oldmenu", "festivalbell", "MES"}) {
    EXPECT_TRUE(names.IsCommand(command)) << command;
  }
  // The function behind an alias, a macro's parameter, commented-out lines
  // (after a string with an escaped quote too) and definitions of functions
  // are no commands.
  for (const char* notCommand : {"__setr", "lanternlight", "x", "disabled_line", "disabled_block", "disabled_too",
                                 "oldcmd", "buildin_mes", "BUILDIN_FUNC", "mse"}) {
    // "lanternlight" and "mse" fail while "lantern" and "mes" pass: a name must match whole, with
    // no prefix or near match.
    EXPECT_FALSE(names.IsCommand(notCommand)) << notCommand;
  }
  for (const char* constant : {"MARSH_LEVEL", "bc_marsh", "Lantern", "Job_Lamplighter", "bc_square", "Gold",
                               "Import_Constant", "job_lamplighter"}) {
    // "job_lamplighter" passes as well as "Job_Lamplighter", so constants also compare without
    // case.
    EXPECT_TRUE(names.IsConstant(constant)) << constant;
  }
  // "mes" is a command yet no constant: the two sets stay apart.
  for (const char* notConstant : {"COMMENTED_OUT", "Not_A_Constant", "Broken_Line", "a", "SP_LANTERN", "mes"}) {
    EXPECT_FALSE(names.IsConstant(notConstant)) << notConstant;
  }
}

TEST(ServerNames, SignaturesFromTheSource) {
  const ServerNames names = ReadServerNames(kServers + "scripted");
  for (const auto& [command, signature] : std::vector<std::pair<const char*, const char*>>{
           {"mes", "s*"}, {"close", ""}, {"GETITEM", "vi?"}, {"setr", "rv?"}, {"lantern", "i"}, {"oldmenu", "sl*"}}) {
    // ASSERT, not EXPECT, so the dereference on the next line never reads a null pointer.
    ASSERT_NE(names.Signature(command), nullptr) << command;
    EXPECT_EQ(*names.Signature(command), signature) << command;
  }
  EXPECT_EQ(names.Signature("mse"), nullptr);
  // With every signature parsed, no note is left.
  EXPECT_EQ(names.Notes(), std::vector<std::string>{});
  // A signature that is no plain quoted text is not guessed at: the command
  // is known, its calls are not counted, and one note says so.
  ServerNames odd;
  // "good" parses. "bad" is no quoted text, "worse" holds a '-', "glued" is two literals side by
  // side (BUILDIN_DEF2's first argument is the function, the second the command name), and "cut"
  // ends with the text.
  AddBuiltinCommands(
      "BUILDIN_DEF(good,\"i\"),\nBUILDIN_DEF(bad,ARGS),\nBUILDIN_DEF(worse,\"i-\"),\n"
      "BUILDIN_DEF2(f,\"glued\",\"s\" \"i\"),\nBUILDIN_DEF(cut,\"i",
      odd);
  ASSERT_NE(odd.Signature("good"), nullptr);
  for (const char* command : {"bad", "worse", "glued"}) {
    EXPECT_TRUE(odd.IsCommand(command)) << command;
    EXPECT_EQ(odd.Signature(command), nullptr) << command;
  }
  // The count of 4 is bad, worse, glued and cut, and the first is named in text order.
  EXPECT_EQ(odd.Notes(), std::vector<std::string>{
                             "The signatures of 4 commands do not parse (the first: bad): their arguments are not counted"});
  // Without the source nothing is counted.
  const ServerNames documented = ReadServerNames(kServers + "documented");
  EXPECT_EQ(documented.Signature("mes"), nullptr);
  EXPECT_EQ(documented.Notes(),
            std::vector<std::string>{"No src/map/script.c or script.cpp: the arguments of calls are not counted"});
}

// The features of conditional comments: declared in the source, by the
// mode, and by the script settings.
TEST(ServerNames, FeaturesOfConditionalComments) {
  // RENEWAL and PRERENEWAL flip with the mode; TRUE and FALSE stay fixed.
  for (const ServerMode mode : {ServerMode::Renewal, ServerMode::PreRenewal}) {
    ServerNames names = ReadServerNames(kServers + "scripted", mode);
    const bool renewal = mode == ServerMode::Renewal;
    EXPECT_EQ(names.Feature("RENEWAL"), renewal);
    EXPECT_EQ(names.Feature("PRERENEWAL"), !renewal);
    EXPECT_EQ(names.Feature("TRUE"), true);
    EXPECT_EQ(names.Feature("FALSE"), false);
    EXPECT_EQ(names.Feature("LOADGMSCRIPTS"), false);
  }
  ServerNames names;
  // LANTERNS and FOG declare literals; GRADES has an expression, so it stays undecided (nullopt).
  // GONE is commented out, and the last line is a function definition, so neither declares
  // anything.
  AddSourceFeatures(
      "\tscript->declare_conditional_feature(\"LANTERNS\", true);\n"
      "\tscript->declare_conditional_feature(\"FOG\", false);\n"
      "\tscript->declare_conditional_feature(\"GRADES\", PACKETVER >= 2020);\n"
      "//\tscript->declare_conditional_feature(\"GONE\", true);\n"
      "static void script_declare_conditional_feature(const char *feature, bool enabled)\n",
      names);
  // The commented line is skipped, and "True" is read as true.
  AddConfFeatures("script_configuration: {\n\t// load_gm_scripts: false\n\tload_gm_scripts: True\n}\n", names);
  EXPECT_EQ(names.Feature("LANTERNS"), true);
  EXPECT_EQ(names.Feature("LANT"), true);  // the server compares the condition's length
  EXPECT_EQ(names.Feature("FOG"), false);
  EXPECT_EQ(names.Feature("GRADES"), std::nullopt);
  EXPECT_EQ(names.Feature("GONE"), std::nullopt);
  // With "LANT" matching LANTERNS, a name longer than any declared one still matches nothing.
  EXPECT_EQ(names.Feature("LANTERNSS"), std::nullopt);
  EXPECT_EQ(names.Feature("LOADGMSCRIPTS"), true);
  // A later text overrides the earlier value, and a key outside a script_configuration block is
  // read too.
  AddConfFeatures("load_gm_scripts: false\n", names);
  EXPECT_EQ(names.Feature("LOADGMSCRIPTS"), false);
}

// The maps: the index the map index settings name, or db/map_index.txt.
TEST(ServerNames, MapsFromTheMapIndex) {
  const ServerNames names = ReadServerNames(kServers + "scripted");
  for (const char* map : {"harrowmere", "harrowmere_fild", "1@lantern"}) EXPECT_TRUE(names.HasMap(map)) << map;
  // "Harrowmere" fails while "harrowmere" passes, so map names keep their case.
  for (const char* map : {"Harrowmere", "1", "5", "//", "Maps", "wrong"}) EXPECT_FALSE(names.HasMap(map)) << map;
  // Without an index every map is taken.
  EXPECT_TRUE(ReadServerNames(kServers + "documented").HasMap("anywhere"));
}

TEST(ServerNames, CommandsFromTheDocumentationWithoutTheSource) {
  const ServerNames names = ReadServerNames(kServers + "documented");
  EXPECT_TRUE(names.Known());
  for (const char* command : {"mes", "close", "getitem"}) EXPECT_TRUE(names.IsCommand(command)) << command;
  EXPECT_FALSE(names.IsCommand("notaheading"));
  EXPECT_FALSE(names.IsCommand("Shows"));
  for (const char* constant : {"bc_square", "Job_Lamplighter", "Gold", "Text_Key"}) {
    EXPECT_TRUE(names.IsConstant(constant)) << constant;
  }
  for (const char* notConstant : {"comment__", "Value", "Parameter", "Commented_Out", "Hash_Comment", "constants_db"}) {
    EXPECT_FALSE(names.IsConstant(notConstant)) << notConstant;
  }
}

TEST(ServerNames, ARootWithoutACommandListKnowsNothing) {
  for (const char* root : {"txt", "yaml", "no-such-server"}) {
    const ServerNames names = ReadServerNames(kServers + root);
    EXPECT_FALSE(names.Known()) << root;
    EXPECT_FALSE(names.IsCommand("mes")) << root;
  }
  // Constants alone turn no rule on.
  ServerNames constantsOnly;
  // Only a command list sets Known, so this tab-separated constant leaves it false.
  AddTxtConstants("bc_all\t0\n", constantsOnly);
  EXPECT_TRUE(constantsOnly.IsConstant("bc_all"));
  EXPECT_FALSE(constantsOnly.Known());
}

TEST(ServerNames, CommandsFromTheTableOfOlderServers) {
  ServerNames names;
  // Rows are {function, "name", "signature"}. Per the checks below, a commented row, a name with a
  // blank, a row with blanks around its parts and a row cut off by the end of text add nothing.
  AddBuiltinCommands(
      "struct script_function buildin_func[] = {\n"
      "\t{buildin_mes,\"mes\",\"s\"},\n"
      "\t{buildin_end,\"end\",\"\"},\n"
      "\t{buildin_end,\"break\",\"\"},\n"
      "\t{ buildin_lantern , \"lantern\", \"i\"},\n"
      "//\t{buildin_gone,\"gone\",\"\"},\n"
      "\t{buildin_odd,\"no name\",\"\"},\n"
      "\t{buildin_cut,\"cut",
      names);
  for (const char* command : {"mes", "end", "break", "MES"}) EXPECT_TRUE(names.IsCommand(command)) << command;
  for (const char* notCommand : {"gone", "no name", "no", "cut", "buildin_mes", "lantern"}) {
    EXPECT_FALSE(names.IsCommand(notCommand)) << notCommand;
  }
}

TEST(ServerNames, TextsInAnyBytes) {
  ServerNames names;
  // A leading NUL, high bytes and unfinished calls and comments: every reader must come back
  // without adding names.
  static const char kBytes[] = "\0BUILDIN_DEF(\xFF\"\n\"export_(\"\x80\n*\n/*";
  const std::string binary(kBytes, sizeof kBytes - 1);  // the leading NUL included
  AddBuiltinCommands(binary, names);
  AddDocumentedCommands(binary, names);
  AddTxtConstants(binary, names);
  // Unbalanced braces are added for the conf reader.
  AddConfConstants(binary + "{{{{ a: }}}}}}}", names);
  AddSourceConstants(binary, names);
  // Calls cut off right after their opening parenthesis or first argument end the text mid-parse.
  AddBuiltinCommands("BUILDIN_DEF(", names);
  AddBuiltinCommands("BUILDIN_DEF2(a,", names);
  AddSourceConstants("export_constant2(\"open", names);
  // None of this input adds a name, and the empty name is never a command.
  EXPECT_FALSE(names.IsCommand(""));
  EXPECT_FALSE(names.Known());
}

}  // namespace
}  // namespace vt
