#include <gtest/gtest.h>

#include "TestSupport.h"
#include "text/Errors.h"
#include "text/TextFile.h"

namespace vt {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using Lines = std::vector<std::string>;

TEST(TextLines, SplitEndsALineAtCrLfLfOrCr) {
  const std::vector<std::pair<std::string, Lines>> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"a\r\r\nb", {"a", "", "b"}},  // CR CR LF ends two lines
      {"\n\n", {"", ""}},
      {"\r", {""}},
      {"a\n\rb", {"a", "", "b"}},  // LF CR is two breaks
      {std::string("x\0y\n", 4), {std::string("x\0y", 3)}},
      {"\xFF\xFE\x80\n", {"\xFF\xFE\x80"}},
  };
  for (const auto& [bytes, lines] : cases) EXPECT_EQ(TextLines::Split(bytes).ToStrings(), lines) << bytes;
}

TEST(TextFile, ReadsLinesAcrossChunkBoundaries) {
  TempDir dir;
  // A CR LF split over the 1 MiB read boundary, and a line spanning it.
  std::string bytes((1 << 20) - 1, 'a');
  bytes += "\r\nsecond\r";
  bytes += std::string(1 << 20, 'b');
  WriteBytes(dir.File("big.txt"), bytes);
  const Lines lines = ReadTextFile(dir.File("big.txt")).ToStrings();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), (1u << 20) - 1);
  EXPECT_EQ(lines[1], "second");
  EXPECT_EQ(lines[2], std::string(1 << 20, 'b'));
}

TEST(TextFile, SavingWritesCrLfAfterEveryLineBytesUnchanged) {
  TempDir dir;
  const std::string path = dir.File("out.txt");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a\rb\rc", "a\r\nb\r\nc\r\n"},
      {"last without break", "last without break\r\n"},
      {"", ""},
      {"\n", "\r\n"},
      {std::string("\0\xFF\t\n", 4), std::string("\0\xFF\t\r\n", 5)},
  };
  for (const auto& [input, saved] : cases) {
    WriteBytes(dir.File("in.txt"), input);
    WriteTextFile(path, LineBuffer(ReadTextFile(dir.File("in.txt"))));
    EXPECT_EQ(ReadBytes(path), saved);
  }
}

TEST(TextFile, ReadingWhatCannotBeOpenedSaysSo) {
  TempDir dir;
  for (const std::string& path : {dir.File("missing.txt"), dir.Path().string()}) {
    try {
      ReadTextFile(path);
      ADD_FAILURE() << path;
    } catch (const FileOpenError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot open file " + path);
    }
  }
}

TEST(TextFile, AFailedSaveLeavesTheTargetAndNoTemporaryFile) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("folder"));
  WriteBytes(dir.File("folder/keep.txt"), "x");
  for (const std::string& path : {dir.File("no/such/folder/out.txt"), dir.File("folder")}) {
    try {
      WriteTextFile(path, LineBuffer({"a"}));
      ADD_FAILURE() << path;
    } catch (const FileCreateError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot create file " + path);
    }
  }
  EXPECT_EQ(ReadBytes(dir.File("folder/keep.txt")), "x");
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 1u);  // only "folder"
}

TEST(TextFile, SavingReplacesAnExistingTarget) {
  TempDir dir;
  const std::string target = dir.File("target.txt");
  WriteBytes(target, "old content that is longer\r\n");
  WriteTextFile(target, LineBuffer({"new"}));
  EXPECT_EQ(ReadBytes(target), "new\r\n");
}

TEST(TextFile, SavingKeepsTheTargetsModeAndLinks) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows files have no POSIX permissions; a symbolic link there needs a privilege, and Wine makes none";
#endif
  TempDir dir;
  const std::string target = dir.File("target.txt");
  WriteBytes(target, "old\r\n");
  std::filesystem::permissions(target, std::filesystem::perms(0640));
  std::filesystem::create_symlink(target, dir.File("link.txt"));
  WriteTextFile(dir.File("link.txt"), LineBuffer({"new"}));
  EXPECT_EQ(ReadBytes(target), "new\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.txt")));
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
}

TEST(TextFile, NamesOutsideAsciiAreKeptWhole) {
  // On Windows no single ANSI code page holds both alphabets.
  TempDir dir;
  const std::string name = "Поринг ü.txt";
  WriteTextFile(dir.File(name), LineBuffer({"a"}));
  WriteTextFile(dir.File(name), LineBuffer({"b"}));
  EXPECT_EQ(ReadTextFile(dir.File(name)).ToStrings(), Lines{"b"});
  std::vector<std::filesystem::path> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::filesystem::path>{PathFromBytes(name)});
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// Fails one step of reading or saving, after the real call where there is one.
class FailingOps : public FileOps {
 public:
  enum class Step { CreateTemp, SetMode, FirstWrite, SecondWrite, Sync, Close, Rename, SecondRead };
  explicit FailingOps(Step step) : step_(step) {}
  int CreateTemp(std::string& t) override { return step_ == Step::CreateTemp ? -1 : FileOps::CreateTemp(t); }
  bool SetModeFor(int fd, const std::string& target) override {
    return FileOps::SetModeFor(fd, target) && step_ != Step::SetMode;
  }
  bool Write(int fd, const char* data, size_t size) override {
    ++writes_;
    if ((step_ == Step::FirstWrite && writes_ == 1) || (step_ == Step::SecondWrite && writes_ == 2)) {
      FileOps::Write(fd, data, size / 2);  // half of it reached the disk
      return false;
    }
    return FileOps::Write(fd, data, size);
  }
  bool Sync(int fd) override { return step_ != Step::Sync && FileOps::Sync(fd); }
  bool Close(int fd) override { return FileOps::Close(fd) && step_ != Step::Close; }
  bool Rename(const std::string& from, const std::string& to) override {
    return step_ != Step::Rename && FileOps::Rename(from, to);
  }
  std::ptrdiff_t Read(int fd, char* data, size_t size) override {
    return step_ == Step::SecondRead && ++reads_ == 2 ? -1 : FileOps::Read(fd, data, size);
  }

 private:
  Step step_;
  int writes_ = 0;
  int reads_ = 0;
};

TEST(TextFile, ASaveThatFailsAtAnyStepKeepsTheOldFile) {
  using Step = FailingOps::Step;
  // Over 1 MiB, so the text goes out in more than one write.
  const LineBuffer text(std::vector<std::string>(20000, std::string(80, 'n')));
  for (Step step : {Step::CreateTemp, Step::SetMode, Step::FirstWrite, Step::SecondWrite, Step::Sync, Step::Close,
                    Step::Rename}) {
    test::TempDir dir;
    const std::string target = dir.File("keep.txt");
    test::WriteBytes(target, "old\r\n");
    FailingOps ops(step);
    try {
      WriteTextFile(target, text, ops);
      ADD_FAILURE() << "step " << static_cast<int>(step) << " did not fail";
    } catch (const FileCreateError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot create file " + target);
    }
    EXPECT_EQ(test::ReadBytes(target), "old\r\n");
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 1u) << "a temporary file was left behind at step " << static_cast<int>(step);
  }
}

TEST(TextFile, AReadThatFailsMidwayLoadsNothing) {
  test::TempDir dir;
  const std::string path = dir.File("in.txt");
  // The first read fills the buffer; the second, which would find the end, fails.
  test::WriteBytes(path, std::string(3 << 20, 'x'));
  FailingOps ops(FailingOps::Step::SecondRead);
  try {
    ReadTextFile(path, ops);
    ADD_FAILURE() << "a failed read loaded a part of the file";
  } catch (const FileOpenError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file " + path);
  }
}

}  // namespace
}  // namespace vt
