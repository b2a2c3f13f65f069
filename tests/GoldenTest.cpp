// Golden cases: tests/data/<command>/<case>/input.txt run through the batch
// front end with the sample dictionaries and the options of the case's
// `options` file, if any (an option beginning with "./" names a file of the
// case); the text it writes must equal expected.txt byte for
// byte, its messages expected_stderr.txt and its status expected_status (0
// when absent).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "TestSupport.h"
#include "cli/Cli.h"
#include "commands/CommandTable.h"
#include "text/AnsiCodePage.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

std::string ReadIfPresent(const fs::path& path) { return fs::exists(path) ? test::ReadBytes(path.string()) : ""; }

std::vector<fs::path> Cases() {
  std::vector<fs::path> cases;
  for (const auto& command : fs::directory_iterator(VT_TEST_DATA)) {
    if (!command.is_directory()) continue;
    for (const auto& c : fs::directory_iterator(command.path())) {
      if (fs::exists(c.path() / "input.txt")) cases.push_back(c.path());
    }
  }
  std::sort(cases.begin(), cases.end());
  return cases;
}

// A command added to the table without a golden case of its own is caught
// here: tests/data/<command>/<case>/expected.txt.
TEST(GoldenCases, EveryCommandOfTheTableHasOne) {
  for (const Command& command : Commands()) {
    const fs::path folder = fs::path(VT_TEST_DATA) / std::string(command.batchName);
    bool found = false;
    if (fs::is_directory(folder)) {
      for (const auto& c : fs::directory_iterator(folder)) found = found || fs::exists(c.path() / "expected.txt");
    }
    EXPECT_TRUE(found) << "no golden case in " << folder.string();
  }
}

class GoldenTest : public ::testing::TestWithParam<fs::path> {};

TEST_P(GoldenTest, WritesTheExpectedText) {
  const fs::path dir = GetParam();
  const std::string command = dir.parent_path().filename().string();
  std::vector<std::string> args = {"--dic", VT_SAMPLE_DIC};
  std::istringstream options(ReadIfPresent(dir / "options"));
  for (std::string option; options >> option;) {
    args.push_back(option.rfind("./", 0) == 0 ? (dir / option.substr(2)).string() : option);
  }
  args.insert(args.end(), {command, (dir / "input.txt").string()});
  std::ostringstream out, err;
  const int status = RunCli(args, "", "", out, err, AnsiCodePage(1252));
  // Messages name the file as given: make that the case's own name.
  const auto relative = [folder = (dir / "").string()](std::string text) {
    for (size_t at; (at = text.find(folder)) != std::string::npos;) text.erase(at, folder.size());
    return text;
  };
  EXPECT_EQ(relative(out.str()), ReadIfPresent(dir / "expected.txt"));
  EXPECT_EQ(relative(err.str()), ReadIfPresent(dir / "expected_stderr.txt"));
  const std::string expectedStatus = ReadIfPresent(dir / "expected_status");
  EXPECT_EQ(status, expectedStatus.empty() ? 0 : std::stoi(expectedStatus));
  // Standard error on a terminal: a run this short shows no progress there,
  // and prints the same.
  std::ostringstream terminalOut, terminalErr;
  EXPECT_EQ(RunCli(args, "", "", terminalOut, terminalErr, AnsiCodePage(1252), true), status);
  EXPECT_EQ(terminalOut.str(), out.str());
  EXPECT_EQ(terminalErr.str(), err.str());
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
  std::string name = info.param.parent_path().filename().string() + "_" + info.param.filename().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

}  // namespace
}  // namespace vt
