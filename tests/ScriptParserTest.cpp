#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "script/ScriptParser.h"
#include "text/TextFile.h"

namespace vt {
namespace {

using test::Entry;
using Entries = std::vector<Entry>;
using Lines = std::vector<std::string>;

const std::string kHeader = "harrowmere,150,150,4\tscript\tTester\t100,{";

// A server that knows a few commands, as read from its source.
ServerNames Server() {
  // Only these commands are known. Any other name used as a command is flagged once SetKnown is
  // called and options.names points here. bc_all is the one constant, used by the announce row.
  ServerNames names;
  for (const char* command : {"mes",      "close",        "end",         "set",         "getitem",
                              "delitem",  "countitem",    "select",      "menu",        "goto",
                              "callsub",  "callfunc",     "getarg",      "return",      "next",
                              "setarray", "getarraysize", "rand",        "strcharinfo", "getelementofarray",
                              "announce", "debugmes",     "percentheal", "viewpoint",   "warp",
                              "input",    "jobchange",    "getcharid"}) {
    names.AddCommand(command);
  }
  names.AddConstant("bc_all");
  // Marks the set as complete. TheServersCommands shows that a ServerNames without this call flags
  // no unknown command, even one close to a known name.
  names.SetKnown();
  return names;
}

// Findings by body line: body line k is line k + 1 of the block, whose header
// is line 0.
Entries Parse(const Lines& body, const ScriptParserOptions& options = {}) {
  Entries found;
  ScriptParser parser(options, [&](int line, std::string message) { found.push_back({std::move(message), line - 1}); });
  parser.StartBlock(0);
  parser.Line(kHeader, 0, kHeader.size());
  for (size_t k = 0; k < body.size(); ++k) parser.Line(body[k], static_cast<int>(k) + 1);
  // The closing brace is its own line at body.size() + 1. A finding placed there, such as "'if'
  // needs a statement before '}'" after two body lines, is expected at 2.
  parser.Line("}", static_cast<int>(body.size()) + 1);
  // Checks that the added "}" really ended the block, even after the unbalanced rows.
  EXPECT_FALSE(parser.InBlock());
  // Findings may be reported out of line order. The sort lets the rows list them by line, and
  // being stable it keeps two findings on one line in the order they were reported.
  std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.line < b.line; });
  return found;
}

struct Case {
  Lines body;
  Entries expected;
};

void ExpectAll(const std::vector<Case>& cases, const ScriptParserOptions& options = {}) {
  // On failure, ShownLines prints the body, because the rows carry no names.
  for (const auto& c : cases) EXPECT_EQ(Parse(c.body, options), c.expected) << test::ShownLines(c.body);
}

TEST(ScriptParser, AStatementEndsWithASemicolon) {
  ExpectAll({
      {{"mes \"Hello\"", "mes \"Bye\";"}, {{"Statement needs ';' before 'mes'", 0}}},
      {{"set .@x, 1", "close;"}, {{"Statement needs ';' before 'close'", 0}}},
      {{".@x = 1", "close;"}, {{"Statement needs ';' before 'close'", 0}}},
      {{".@x += 1 close;"}, {{"Statement needs ';' before 'close'", 0}}},
      {{"close"}, {{"Statement needs ';' before '}'", 0}}},
      {{"if (.@x) {", "\tmes \"a\"", "}"}, {{"Statement needs ';' before '}'", 1}}},
      {{"break"}, {{"break outside a loop or switch", 0}}},
      {{"do {", "} while (.@x)", "close;"}, {{"Statement needs ';' before 'close'", 1}}},
      // The fault is reported once; what follows is read as usual.
      {{"mes \"a\"", "mes \"b\"", "close;"},
       {{"Statement needs ';' before 'mes'", 0}, {"Statement needs ';' before 'close'", 1}}},
      // Nearest valid forms.
      {{"mes \"Hello\";", "mes \"Bye\"; close;"}, {}},
      {{"set .@x, 1;", ".@x = 1;", ".@x += 1;", "close ;"}, {}},
      {{"mes \"a\"", "  + \"b\";"}, {}},  // a statement may go on over lines
      {{"mes \"a\" /* note */ ;", "end;"}, {}},
      {{";;", "end;"}, {}},
  });
}

TEST(ScriptParser, ParenthesesMatch) {
  ExpectAll({
      {{"close);"}, {{"Unmatched )", 0}}},
      {{"if (.@x)) close;"}, {{"Unmatched )", 0}}},
      {{"if (countitem(501) > 1 {", "\tclose;", "}"}, {{"Unclosed (", 0}}},
      {{"if (countitem(501) >= 5 && (", "    countitem(502) > 0 ||", "    BaseLevel > 50) {", "\tclose;", "}"},
       {{"Unclosed (", 0}}},
      {{"set .@a, (1 + 2;"}, {{"Unclosed (", 0}}},
      {{"mes getarg(0;"}, {{"Unclosed (", 0}}},
      {{"for (.@i = 0; .@i < 5; .@i++ {", "\tmes \"a\";", "}"}, {{"Unclosed (", 0}}},
      // A fault in a for's parentheses is the only one: its body is still a loop's.
      {{"for (set .@i,0; .@i < 4; set .@i,.@i+1;) {", "\tif (.@i) break;", "}"}, {{"Unclosed (", 0}}},
      {{"for (.@i = 0 .@i < 4; .@i++)", "\tbreak;"}, {{"Statement needs ';' before '.@i'", 0}}},
      {{".@a[1 = 2;"}, {{"Unclosed [", 0}}},
      // Nearest valid forms.
      {{"close;", "if (.@x) close;", "if (countitem(501) > 1) {", "\tclose;", "}"}, {}},
      {{"if (countitem(501) >= 5 && (", "    countitem(502) > 0 ||", "    BaseLevel > 50)) {", "\tclose;", "}"}, {}},
      {{"mes (\"a\");", "mes (\"a\") + \"b\", \"c\";", "mes (1 + 2) * 3;", "menu(\"A\", L_A, \"B\", L_B);",
        "L_A:", "L_B:", "end;"},
       {}},
      {{"mes \")\";", "// (", "set .@a, (1 + (2));", ".@a[1] = 2;", ".@a[.@b[0]] = 2;"}, {}},
  });
}

TEST(ScriptParser, CharactersOutsideTheLanguage) {
  ExpectAll({
      {{"mes \"a\" ` ;"}, {{"Unexpected character '`'", 0}}},
      {{"set .@x, `;"}, {{"Unexpected character '`'", 0}}},
      {{"set .@x, 1 \xE9;", "set .@x, 1 ];"}, {{"Unexpected byte 0xE9", 0}, {"Unexpected ']'", 1}}},
      {{"set .@x, \xE9;"}, {{"Unexpected byte 0xE9", 0}}},
      {{"set .@x, ;"}, {{"Value missing before ';'", 0}}},
      {{"set .@x, 1 ? 2;"}, {{"'?' needs ':' before ';'", 0}}},
      {{"12;"}, {{"Unexpected '12'", 0}}},
      {{".@x;"}, {{".@x is a variable, not a command", 0}}},
      {{".@x == 1;"}, {{".@x is a variable, not a command", 0}}},
      // Nearest valid forms.
      {{"mes \"` \xE9 ;\"; // ` \xE9", "/* ` */ set .@x, 1 ? 2 : 3;", ".@x = 1;"}, {}},
  });
}

TEST(ScriptParser, KeywordsInTheirPlace) {
  ExpectAll({
      {{"case 1:", "\tend;"}, {{"case outside switch", 0}}},
      {{"switch (.@x) {", "case 1:", "\tif (.@y) {", "\tcase 2:", "\t}", "}"}, {{"case outside switch", 3}}},
      {{"default:", "\tend;"}, {{"default outside switch", 0}}},
      {{"break;"}, {{"break outside a loop or switch", 0}}},
      {{"if (.@x) break;"}, {{"break outside a loop or switch", 0}}},
      {{"continue;"}, {{"continue outside a loop", 0}}},
      {{"switch (.@x) {", "case 1:", "\tcontinue;", "}"}, {{"continue outside a loop", 2}}},
      {{"else mes \"a\";"}, {{"else without if", 0}}},
      {{"if (.@x) mes \"a\"; else mes \"b\"; else mes \"c\";"}, {{"else without if", 0}}},
      {{"if (.@x) {", "} mes \"a\";", "else {", "}"}, {{"else without if", 2}}},
      {{"switch (.@x) {", "case 1:", "case 1:", "\tend;", "}"}, {{"case 1 appears twice in this switch", 2}}},
      {{"switch (.@x) {", "case 0x10:", "case 16:", "}"}, {{"case 16 appears twice in this switch", 2}}},
      {{"switch (.@x) {", "default:", "default:", "}"}, {{"default appears twice in this switch", 2}}},
      {{"switch (.@x) {", "case \"a\":", "}"}, {{"case needs a number or a constant, not '\"a\"'", 1}}},
      {{"switch (.@x) {", "case 1", "\tend;", "}"}, {{"case needs ':' before 'end'", 1}}},
      {{"if .@x close;"}, {{"'if' needs '(' before '.@x'", 0}}},
      {{"switch (.@x) mes \"a\";"}, {{"'switch' needs '{' before 'mes'", 0}}},
      {{"do mes \"a\"; close;"}, {{"'do' needs 'while' after its body, before 'close'", 0}}},
      {{"end;", "if (.@x)"}, {{"'if' needs a statement before '}'", 2}}},
      {{"if (.@x) {", "\tif (.@y)", "}"}, {{"'if' needs a statement before '}'", 2}}},
      {{"function F_Local {", "\treturn;", "}", "function F_Local;"}, {}},
      // Nearest valid forms.
      {{"switch (select(\"A:B:C\")) {", "case 1:", "\tmes \"a\";", "\tbreak;",
        "case -1:", "case 0x2:", "case bc_all:", "default:", "\tbreak;", "}", "close;"},
       {}},
      {{"for (.@i = 0; .@i < 10; .@i++) {", "\tif (.@i == 5) continue;", "\tif (.@i == 8) break;", "}",
        "while (.@j < 3) { .@j++; if (.@j) break; }", "do { .@k += 1; continue; } while (.@k < 3);",
        "switch (.@x) { case 1: for (;;) { break; } break; }", "end;"},
       {}},
      {{"if (.@x) mes \"a\"; else mes \"b\";", "if (.@x) { mes \"a\"; } else if (.@y) { mes \"b\"; } else {",
        "\tmes \"c\";", "}", "IF (.@x) Mes \"a\"; ELSE mes \"b\";", "if (.@a) if (.@b) mes \"c\"; else mes \"d\";",
        "end;"},
       {}},
  });
}

TEST(ScriptParser, LabelsAndJumps) {
  ExpectAll({
      {{"L_Start:", "\tmes \"a\";", "L_Start:", "\tend;"}, {{"Label L_Start is already defined on line 2", 2}}},
      {{"OnInit:", "\tend;", "ONINIT:", "\tend;"}, {{"Label ONINIT is already defined on line 2", 2}}},
      {{"function F_A {", "\treturn;", "}", "F_A:", "end;"}, {{"Label F_A is already defined on line 2", 3}}},
      {{"goto L_Missing;", "L_There:", "end;"}, {{"No label L_Missing in this script", 0}}},
      {{"menu \"A\",L_A,\"B\",L_B;", "L_A:", "\tend;"}, {{"No label L_B in this script", 0}}},
      {{"if (.@x) goto L_Gone;", "end;"}, {{"No label L_Gone in this script", 0}}},
      {{"function F_Later;", "end;"}, {{"Function F_Later is declared but never defined", 0}}},
      // Nearest valid forms.
      {{"goto L_There;", "L_There:", "\tend;"}, {}},
      {{"goto l_there;", "L_THERE:", "\tend;"}, {}},  // labels compare without case
      {{"menu \"A\",L_A,\"B\",-,\"C\",L_A;", "L_A:", "\tend;"}, {}},
      {{"goto .@label;", "menu .@a$, .@l, \"B\", L_B;", "L_B:", "end;"}, {}},
      {{"function F_Local;", "F_Local;", "end;", "function F_Local {", "\treturn getarg(0);", "}"}, {}},
      {{"callsub L_Sub, 1;", "end;", "L_Sub:", "\treturn;"}, {}},
      {{"OnInit:", "OnTimer1000:", "OnClock2000: end;"}, {}},
  });
  // Cut short: a jump may go to a label past the cut.
  Entries found;
  // This parser is used directly, without Parse. Its lines stay unshifted, and it ends with
  // EndBlock instead of "}". The goto to a label past the cut and the statement missing its ";"
  // must both go unreported.
  ScriptParser parser({}, [&](int line, std::string message) { found.push_back({std::move(message), line}); });
  parser.StartBlock(0);
  parser.Line(kHeader, 0, kHeader.size());
  parser.Line("goto L_Later;", 1);
  parser.Line("mes \"unfinished\"", 2);
  parser.EndBlock();
  EXPECT_EQ(found, Entries{});
  EXPECT_FALSE(parser.InBlock());
}

TEST(ScriptParser, TheServersCommands) {
  const ServerNames server = Server();
  ScriptParserOptions options;
  options.names = &server;
  // Names accepted as functions defined elsewhere. The comparison here is exact, so "f_global" is
  // still flagged while "F_Global" passes.
  options.isFunction = [](std::string_view name) { return name == "F_Global"; };
  ExpectAll(
      {
          {{"mse \"Hello\";"}, {{"mse is no script command", 0}}},
          {{"if (.@x) mse \"Hello\";"}, {{"mse is no script command", 0}}},
          {{"F_Local;", "function F_Local {", "\treturn;", "}"}, {{"F_Local is no script command", 0}}},
          {{"set .@x, rnd(10);"}, {{"rnd is no script command", 0}}},
          {{"set .@x, rand 10;"}, {{"rand needs '(' before its arguments here", 0}}},
          {{"f_global;"}, {{"f_global is no script command", 0}}},
          // Nearest valid forms.
          {{"mes \"Hello\";", "MES \"Hello\";", "set .@x, rand(10);", "set .@x, getcharid;", "close;"}, {}},
          {{"function F_Local;", "F_Local;", "F_Local 1, 2;", ".@x = F_Local(1);", "end;", "function F_Local {",
            "\treturn;", "}"},
           {}},
          {{"F_Global;", "F_Global 1;", ".@x = F_Global(1);", "callfunc \"F_Nowhere\";", "end;"}, {}},
          {{"OnInit:", "L_A: mes \"a\";", "Zeny = Zeny - 1;", ".@unknown_var += 1;", "goto L_A;"}, {}},
          {{"announce \"a\", bc_all;", "set .@x, bc_all + unknown_constant;", "end;"}, {}},
      },
      options);
  // Without the server's names nothing is known to be no command.
  ExpectAll({{{"mse \"Hello\";", "set .@x, rnd(10);"}, {}}});
  // This set lacks SetKnown, so "mse" is not flagged even though "mes" is known.
  ServerNames unknown;
  unknown.AddCommand("mes");
  ScriptParserOptions unknownOptions;
  unknownOptions.names = &unknown;
  ExpectAll({{{"mse \"Hello\";"}, {}}}, unknownOptions);
}

TEST(ScriptParser, FormsOfEveryEra) {
  // No names are given, so only syntax is checked. Every row here must give no findings.
  ExpectAll({
      {{"set .@x,1;", "set $@var$, \"a\";", "set 'inst, 2;", "set ##acc, 3;", "set #acc, 4;", "set @char, 5;",
        "set .npc, 6;", "set $perm, 7;", "set .@array[3], 8;",
        "set .@s$, .@array[.@x+1] + getelementofarray(.@array, 2);"},
       {}},
      {{"menu \"A\",L_A,\"B\",L_B;", "L_A:", "L_B:", "mes \"Choose\";", "next;", "if (select(\"A:B\") == 1) close;",
        "switch (select(\"A:B\")) {", "case 1: close;", "}", "end;"},
       {}},
      {{".@x += 1;", ".@x -= 1;", ".@x *= 2;", ".@x /= 2;", ".@x %= 3;", ".@x++;", ".@x--;", "++.@x;", "--.@x;",
        ".@x <<= 1;", ".@x >>= 1;", ".@x |= 1;", ".@x &= 1;", ".@x ^= 1;", ".@a[1]++;"},
       {}},
      {{"for (.@i = 0; .@i < 10; .@i++)", "\tmes \"a\";", "for (set .@i,0; .@i<10; set .@i,.@i+1) mes \"b\";",
        "for (;;) break;", "for (.@i = 0; .@i < getarraysize(.a$); ++.@i) {}"},
       {}},
      {{"set .@x, -1 + -.@y - (-2) * !.@z + ~.@w;", "set .@x, 0x1F | 0xff & 8 ^ 2 << 1 >> 1;",
        "set .@x, .@a && .@b || !.@c;", "set .@x, .@a == .@b != .@c <= .@d >= .@e < .@f > .@g;",
        "set .@s$, \"a\" + .@b$ + \"c\";", "set .@x, .@a ? .@b : .@c ? 1 : 2;", "set .@x, +5;",
        "set .@x, (.@y = 3) + .@z++;"},
       {}},
      {{"mes \"He said \\\"hi\\\"\";", "mes \"C:\\\\\";", "mes \"a\" \"b\";", "mes \"\x95\\\";", "callsub L_X, 1;",
        "L_X:", "\tgetarg(0);", "end;", "close;"},
       {}},
      {{"function Sub;", "Sub;", "function Sub {", "\tif (getarg(0)) return 1;", "\treturn 0;", "}",
        "OnInit:", "\tsetarray .Tips$[0], \"a\", \"b\";", "\tend;"},
       {}},
      {{"getitem 501,1;", "getitem(501,1);", "getitem (501),1;", "delitem 501, countitem(501);",
        "input .@amount, 0, 100;", "warp \"harrowmere\",150,150;", "jobchange Job_Novice;",
        "if (countitem(501) < 10) getitem 501,10 - countitem(501);", "getitem 12172 + .@Grade, 1;"},
       {}},
      {{"/* a", "comment */ mes \"a\";", "mes \"b\"; // close;", "mes \"{ } ( ) // /* \";"}, {}},
  });
}

// Forms real scripts use that the server accepts, each once a false alarm.
TEST(ScriptParser, FormsOfRealScripts) {
  ExpectAll({
      // "'" inside a word, as in an item constant.
      {{"getitem Red's_Tonic, 1;", "set .@x, Harrowmere's_Key + 1;", "if (countitem(Red's_Tonic)) close;"}, {}},
  });
  // "break" outside a loop, on a server whose commands include it.
  ServerNames old = Server();
  // Adding "break" as a command lets it stand outside a loop or switch, but a "break" without its
  // ";" is still reported.
  old.AddCommand("break");
  ScriptParserOptions options;
  options.names = &old;
  ExpectAll(
      {
          {{"L_Warp:", "\twarp \"harrowmere\",150,150;", "\tbreak;", "if (.@x) break;"}, {}},
          {{"for (;;) break;", "switch (.@x) { case 1: break; }", "break;"}, {}},
          {{"if (.@x) {", "\tbreak", "}"}, {{"Statement needs ';' before '}'", 1}}},
      },
      options);
}

// Forms of today's servers: the power operator, the pattern operators,
// functions other NPCs may call, and calls into another NPC.
TEST(ScriptParser, FormsOfTodaysServers) {
  const ServerNames server = Server();
  ScriptParserOptions options;
  options.names = &server;
  ExpectAll(
      {
          {{".@x = 2 ** .@i;", ".@x **= 2;", ".@x = -2 ** 2 * 3 ** 2;"}, {}},
          {{"if (.@s$ ~= \"^a.*\" || .@s$ ~! \"b\") end;", ".@x = ~!.@y;"}, {}},
          {{"public function AddContribution {", "\treturn;", "}", "private function Hidden;", "Hidden;", "end;",
            "function Hidden {", "\treturn;", "}"},
           {}},
          {{"\"MocReContribute\"::OnInit();", "\"Other NPC\"::Add(1, .@x$);", ".@x = \"Bank\"::Balance(getcharid(0)) + 1;",
            "if (\"Bank\"::Open()) end;"},
           {}},
          // Faults next to them.
          {{".@x = 2 *** .@i;"}, {{"Unexpected '*'", 0}}},
          {{".@x **== 2;"}, {{"Unexpected '='", 0}}},
          {{"public AddContribution {", "\treturn;", "}"}, {{"public is no script command", 0}}},
          {{"\"Bank\" :: Open();"}, {{"Unexpected '\"Bank\"'", 0}}},
          {{".@x = \"Bank\"::Open 1;"}, {{"Open needs '(' before its arguments here", 0}}},
      },
      options);
}

// The server counts each call's arguments against its command's signature:
// optional "?" and repeated "*" included; a command that takes none makes a
// missing ";" after it a fault of its own line.
TEST(ScriptParser, EachCallHasAsManyArgumentsAsItsCommandTakes) {
  ServerNames server;
  // As the rows show, "vi?" allows 2 to 3 arguments, "?" allows 0 to 1, "" allows none, and "sl*"
  // allows 2 or more.
  for (const auto& [command, signature] : std::vector<std::pair<const char*, const char*>>{
           {"mes", "?"}, {"next", ""}, {"close", ""}, {"end", ""}, {"getitem", "vi?"}, {"menu", "sl*"},
           {"getcharid", "i?"}, {"is_function", "s"}, {"set", "rv?"}, {"callfunc", "s*"}, {"odd", "i?i"}, {"return", "?"}}) {
    server.AddCommand(command, signature);
  }
  // Without a signature, goto is not counted, so "goto L_A, 1" passes.
  server.AddCommand("goto");  // documented only: not counted
  server.SetKnown();
  ScriptParserOptions options;
  options.names = &server;
  ExpectAll(
      {
          {{"getitem 501;"}, {{"getitem takes 2 to 3 arguments, not 1", 0}}},
          {{"getitem(501);"}, {{"getitem takes 2 to 3 arguments, not 1", 0}}},
          {{"getitem (501, 1, 2, 3);"}, {{"getitem takes 2 to 3 arguments, not 4", 0}}},
          {{"getitem 501,", "\t1, 2,", "\t3;"}, {{"getitem takes 2 to 3 arguments, not 4", 1}}},
          {{"next 1;"}, {{"next takes no arguments, not 1", 0}}},
          {{"mes \"a\", \"b\";"}, {{"mes takes 0 to 1 arguments, not 2", 0}}},
          {{"mes \"a\";", "next", "mes \"b\";", "close;"}, {{"Statement needs ';' before 'mes'", 1}}},
          {{"close", "end;"}, {{"Statement needs ';' before 'end'", 0}}},
          {{".@x = getcharid();"}, {{"getcharid takes 1 to 2 arguments, not 0", 0}}},
          {{".@x = getcharid;"}, {{"getcharid takes 1 to 2 arguments, not 0", 0}}},
          {{"menu \"A\";"}, {{"menu takes 2 or more arguments, not 1", 0}}},
          {{"if (is_function(\"F\", 1)) end;"}, {{"is_function takes 1 argument, not 2", 0}}},
          {{"odd 1, 2;"}, {{"odd takes 1 to 3 arguments, not 2", 0}}},  // the server looks at the next mark only
          // Nearest valid forms.
          {{"getitem 501, 1;", "getitem(501, 1, 2);", "getitem (501), 1;", "next;", "mes;", "mes \"a\" + \"b\";",
            "mes (\"a\"), \"b\" ;"},
           {{"mes takes 0 to 1 arguments, not 2", 6}}},
          {{"mes \"a\";", "next;", "mes \"b\";", "close;", "end;"}, {}},
          {{".@x = getcharid(0) + getcharid(0, \"a\");", "menu \"A\", L_A, \"B\", L_A, \"C\", L_A;", "L_A:",
            "if (is_function(\"F\")) end;", "odd 1;", "odd 1, 2, 3;", "callfunc \"F\", 1, 2, 3, 4;"},
           {}},
          {{"function F;", "F 1, 2, 3;", "goto L_A, 1;", "L_A:", "end;", "function F {", "\treturn;", "}"}, {}},
      },
      options);
}

// One fault, one finding: parsing resumes at the next statement, so an if
// the fault's statement holds still takes its else.
TEST(ScriptParser, OneFindingForEachFault) {
  ExpectAll({
      {{"close", "L_Next:", "if (.@a) mes \"b\";", "else mes \"c\";", "end;"},
       {{"Statement needs ';' before ':'", 1}}},
      {{".@x = (1 + 2;", "if (.@a) mes \"b\";", "else mes \"c\";", "end;"}, {{"Unclosed (", 0}}},
      {{".@x = 1 + * 2 if (.@a) mes \"b\";", "else mes \"c\";", "end;"}, {{"Unexpected '*'", 0}}},
      {{"mes \"a\" :", "L_B:", "\tend;"}, {{"Statement needs ';' before ':'", 0}}},
      {{"if (.@a) mes \"a\" ] else mes \"b\";", "end;"}, {{"Unexpected ']'", 0}}},
      {{"if (.@a > 1 mes \"a\";", "else mes \"b\";", "end;"}, {{"Unclosed (", 0}}},
      // Each fault of its own is still reported.
      {{".@x = 1 +;", "else mes \"c\";", ".@y = ];"},
       {{"Value missing before ';'", 0}, {"else without if", 1}, {"Unexpected ']'", 2}}},
      // Nearest valid forms.
      {{"close;", "L_Next:", "if (.@a) mes \"b\";", "else mes \"c\";", "end;"}, {}},
      {{".@x = (1 + 2);", "if (.@a) mes \"b\";", "else mes \"c\";", "mes \"a\";", "L_B:", "\tend;"}, {}},
  });
}

TEST(ScriptParser, TheStringTheLinterReportsCostsNothingMore) {
  ExpectAll({
      {{"mes \"Hold still;", "if (.@x) {", "\tclose;", "} else {", "\tend;", "}"}, {}},
      {{"mes (\"open);", "close;"}, {}},
      {{"mes \"a\" mes \"b;"}, {{"Statement needs ';' before 'mes'", 0}}},
  });
}

// Blocks of a script file the simple way: from a header line that ends in
// "{" to the line that is "}".
std::vector<std::pair<int, Lines>> Blocks(const Lines& lines) {
  // A header is a line containing "\tscript\t" and ending in "{" that does not start with "//".
  // Its body runs up to a line that is exactly "}".
  std::vector<std::pair<int, Lines>> blocks;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.find("\tscript\t") == std::string::npos || line.empty() || line.back() != '{' || line.rfind("//", 0) == 0)
      continue;
    Lines body;
    size_t k = i + 1;
    for (; k < lines.size() && lines[k] != "}"; ++k) body.push_back(lines[k]);
    // Zero-based header index. The failure message adds one to give the file's line number.
    blocks.emplace_back(static_cast<int>(i), body);
    // Resumes after the closing line; the loop's ++i steps past the "}" itself.
    i = k;
  }
  return blocks;
}

TEST(ScriptParser, TheCleanScriptsHaveNoFaults) {
  const ServerNames server = Server();
  ScriptParserOptions options;
  options.isFunction = [](std::string_view name) { return name.rfind("F_", 0) == 0; };
  int blocks = 0;
  for (const auto& f :
       std::filesystem::recursive_directory_iterator(std::string(VT_TEST_DATA) + "/lint-script/clean/npc")) {
    if (!f.is_regular_file()) continue;
    const Lines lines = ReadTextFile(f.path().string()).ToStrings();
    for (const auto& [header, body] : Blocks(lines)) {
      ++blocks;
      EXPECT_EQ(Parse(body), Entries{}) << f.path() << ":" << header + 1;
    }
  }
  // Requires at least seven blocks, so an empty or misplaced data directory fails instead of
  // passing with nothing checked.
  EXPECT_GE(blocks, 7);
}

TEST(ScriptParser, BadInputEndsInFindingsNotInACrash) {
  // Deep nesting: parentheses by recursion up to a limit, braces without.
  const Entries parens = Parse({"set .@x, " + std::string(100000, '(') + "1" + std::string(100000, ')') + ";"});
  EXPECT_EQ(parens, (Entries{{"Expression nested too deeply", 0}}));
  EXPECT_EQ(Parse({"set .@x, " + std::string(100000, '!') + "1;"}), (Entries{{"Expression nested too deeply", 0}}));
  // Braces nested just as deep give no finding, because brace depth has no limit here.
  EXPECT_EQ(Parse({std::string(100000, '{') + std::string(100000, '}')}), Entries{});
  // Braces never closed: the block is cut short, and the linter reports them.
  int findings = 0;
  // The callback only counts findings. EndBlock on braces never closed must add none.
  ScriptParser cut({}, [&](int, std::string) { ++findings; });
  cut.StartBlock(0);
  cut.Line("close; " + std::string(100000, '{'), 0);
  cut.EndBlock();
  EXPECT_EQ(findings, 0);
  // A hundred thousand ifs in a chain, each taking the next as its statement, must parse without
  // findings.
  Lines ifs(1, "");
  for (int i = 0; i < 100000; ++i) ifs[0] += "if (1) ";
  ifs[0] += "end;";
  EXPECT_EQ(Parse(ifs), Entries{});
  // A 1 MB line of "**": one finding; powers by the hundred thousand, none.
  EXPECT_EQ(Parse({std::string(1 << 20, '*')}), (Entries{{"Unexpected '**'", 0}}));
  // Two hundred thousand powers in a row form a flat chain, not nesting, so they must not reach
  // the depth limit.
  std::string powers = ".@x = 2";
  for (int i = 0; i < 200000; ++i) powers += " ** 2";
  EXPECT_EQ(Parse({powers + ";"}), Entries{});
  EXPECT_EQ(Parse({".@x = " + std::string(100000, '~') + "1;"}), (Entries{{"Expression nested too deeply", 0}}));
  // A 1 MB line, binary bytes, NUL bytes: findings, and nothing else.
  EXPECT_EQ(Parse({"mes \"" + std::string(1 << 20, 'q') + "\";"}), Entries{});
  EXPECT_EQ(Parse({std::string(1 << 20, 'q') + ";"}), Entries{});
  // Binary bytes with embedded NULs. The size minus one drops the literal's own terminating NUL.
  const char elf[] =
      "\x7F"
      "ELF\x02\x01\x01\0\0\0\x03\0>";
  EXPECT_FALSE(Parse({std::string(elf, sizeof elf - 1)}).empty());
  std::string everyByte;
  for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
  for (const Entry& e : Parse({everyByte, everyByte})) EXPECT_TRUE(e.line == 0 || e.line == 1) << e.text;
}

}  // namespace
}  // namespace vt
