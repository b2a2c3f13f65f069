/*
 * Checks which dictionary folder DictionaryFolderFor picks for a programs folder, and the list
 * DictionaryFoldersSearched gives for an error. The order is a dic folder beside the program, then
 * the user's data folder, then the installed folder, and beside the program again when none
 * exists. The fixture builds every path under one scratch root. It points the user-data variables
 * at a scratch home, so the folders already on the machine running the tests cannot change the
 * outcome.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "dict/DictionaryFolder.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// An installed tree under a scratch prefix, and a scratch home, each folder
// made only when a case asks for it.
class DictionaryFolderTest : public testing::Test {
 protected:
  // Results are compared as strings, and a chosen folder ends in a separator, as path / "" gives.
  std::string Folder(const fs::path& path) { return (path / "").string(); }
  void Make(const fs::path& path) { fs::create_directories(path); }

  test::TempDir root;
  const fs::path programs = root.Path() / "prefix" / VT_INSTALL_BINDIR;
  // make_preferred turns the install setting's separators into the platform's own, so the expected
  // string matches what is returned.
  const fs::path installed = root.Path() / "prefix" / fs::path(VT_DIC_INSTALL_DIR).make_preferred();
  const fs::path home = root.Path() / "home";
#ifdef _WIN32
  const fs::path userData = home / "AppData" / "Local";
  const char* userDataVariable = "LOCALAPPDATA";
  test::ScopedEnv userDataEnv{userDataVariable, userData.string()};
#else
  const fs::path userData = home / ".local" / "share";
  const char* userDataVariable = "HOME";
  test::ScopedEnv homeEnv{"HOME", home.string()};
  // Unset, so the default folder under the scratch home holds whatever the machine's environment
  // says.
  test::ScopedEnv xdgEnv{"XDG_DATA_HOME", std::nullopt};
#endif
  const fs::path userDic = userData / "vardanetool" / "dic";
};

TEST_F(DictionaryFolderTest, BesideTheProgramComesFirst) {
  Make(programs / "dic");
  Make(userDic);
  Make(installed);
  EXPECT_EQ(DictionaryFolderFor(programs.string()), Folder(programs / "dic"));
  // A programs folder given with a trailing separator must give the same answer.
  EXPECT_EQ(DictionaryFolderFor((programs / "").string()), Folder(programs / "dic"));
}

TEST_F(DictionaryFolderTest, TheUserFolderComesBeforeTheInstalledSamples) {
  Make(userDic);
  Make(installed);
  EXPECT_EQ(DictionaryFolderFor(programs.string()), Folder(userDic));
}

TEST_F(DictionaryFolderTest, XdgDataHomeMovesTheUserFolder) {
#ifdef _WIN32
  GTEST_SKIP() << "XDG_DATA_HOME is a freedesktop.org setting; Windows keeps a user's data in %LOCALAPPDATA%";
#endif
  Make(userDic);
  const fs::path xdg = root.Path() / "data";
  Make(xdg / "vardanetool" / "dic");
  test::ScopedEnv set("XDG_DATA_HOME", xdg.string());
  EXPECT_EQ(DictionaryFolderFor(programs.string()), Folder(xdg / "vardanetool" / "dic"));
  test::ScopedEnv relative("XDG_DATA_HOME", "data");  // invalid, so the default holds
  EXPECT_EQ(DictionaryFolderFor(programs.string()), Folder(userDic));
}

TEST_F(DictionaryFolderTest, TheInstalledSamplesAreFoundFromTheProgramsFolder) {
  Make(programs);
  Make(installed);
  // Named without "..", so messages show a plain path.
  EXPECT_EQ(DictionaryFolderFor(programs.string()), Folder(installed));
  // With the user-data variable unset, the installed folder is still found.
  test::ScopedEnv noUserData(userDataVariable, std::nullopt);
  EXPECT_EQ(DictionaryFolderFor(programs.string()), Folder(installed));
}

TEST_F(DictionaryFolderTest, WithoutAnyItIsBesideTheProgram) {
  Make(programs);
  // A vardanetool folder with no dic inside does not count as the user folder.
  Make(userData / "vardanetool");  // no dic/ inside
  EXPECT_EQ(DictionaryFolderFor(programs.string()), Folder(programs / "dic"));
  // For ".", the answer is a bare relative "dic" plus separator, with no "./" in front.
  EXPECT_EQ(DictionaryFolderFor("."), std::string("dic") + kPathSeparator);
  // An error names all three places looked in, in their order.
  EXPECT_EQ(DictionaryFoldersSearched(programs.string()),
            (std::vector<std::string>{Folder(programs / "dic"), Folder(userDic), Folder(installed)}));
}

}  // namespace
}  // namespace vt
