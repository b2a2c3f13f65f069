#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <functional>

#include "TestSupport.h"
#include "files/Errors.h"
#include "text/Progress.h"
#include "text/TextFile.h"
#include "text/TextSave.h"

namespace vt {
namespace {

using test::ReadBytes;
using test::StopAt;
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

TEST(TextLines, RemembersTheFirstLineBreakAndTheEndOfTheFile) {
  struct Case {
    std::string bytes;
    std::string lineBreak;
    bool afterLastLine;
  };
  const std::vector<Case> cases = {
      {"a\r\nb\r\n", "\r\n", true}, {"a\nb", "\n", false},     {"a\rb\r", "\r", true},
      {"a\r\r\nb", "\r", false},    {"a\n\r\nb", "\n", false}, {"only", "\r\n", false},
      {"", "\r\n", true},           {"\r\n", "\r\n", true},    {"x\r", "\r", true},
  };
  for (const auto& c : cases) {
    const TextLines lines = TextLines::Split(c.bytes);
    EXPECT_EQ(lines.Breaks().text, c.lineBreak) << c.bytes;
    EXPECT_EQ(lines.Breaks().afterLastLine, c.afterLastLine) << c.bytes;
  }
  // A text that was never loaded is saved with CR LF after every line.
  EXPECT_EQ(TextLines::FromStrings({"a"}).Breaks().text, "\r\n");
  EXPECT_TRUE(TextLines::FromStrings({"a"}).Breaks().afterLastLine);
}

TEST(TextFile, SavingKeepsTheLineBreaksOfTheLoadedFile) {
  TempDir dir;
  const std::string path = dir.File("out.txt");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a\nb\nc\n", "a\nb\nc\n"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\rb\rc", "a\rb\rc"},
      {"a\nb", "a\nb"},  // no break after the last line, as loaded
      {"last without break", "last without break"},
      {"", ""},
      {"\n", "\n"},
      {"\n\n", "\n\n"},
      {"a\nb\r\nc\rd\n", "a\nb\nc\nd\n"},  // mixed: all made the first
      {"a\r\r\nb", "a\r\rb"},              // CR CR LF is two breaks, the first a lone CR
      {std::string("\0\xFF\t\n", 4), std::string("\0\xFF\t\n", 4)},
  };
  for (const auto& [input, saved] : cases) {
    WriteBytes(dir.File("in.txt"), input);
    WriteTextFile(path, LineBuffer(ReadTextFile(dir.File("in.txt"))));
    EXPECT_EQ(ReadBytes(path), saved) << input;
  }
  // Rewritten lines keep the breaks too.
  WriteBytes(dir.File("in.txt"), "one\ntwo");
  LineBuffer text(ReadTextFile(dir.File("in.txt")));
  text.Replace(1, "2");
  WriteTextFile(path, text);
  EXPECT_EQ(ReadBytes(path), "one\n2");
  WriteTextFile(path, LineBuffer(std::vector<std::string>{"new", "text"}));
  EXPECT_EQ(ReadBytes(path), "new\r\ntext\r\n");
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
  EXPECT_EQ(dir.Names().size(), 1u);  // only "folder"
}

// A load tells how far it has come, in bytes read and then split (of twice
// the file's size), and stops when asked: it then gives no text. Every
// report lies within the total and comes after the one before.
TEST(TextFile, ALoadReportsItsBytesAndStopsWhenAsked) {
  TempDir dir;
  const int count = 5 << 16;  // several of the split's reports
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += "1002,PORING,x,1\n";
  WriteBytes(dir.File("text.txt"), bytes);
  const auto size = static_cast<int64_t>(bytes.size());
  for (const int64_t stopAt : {int64_t{0}, size + 1, 2 * size + 1}) {
    StopAt stop(stopAt);
    const bool stops = stopAt <= 2 * size;
    if (stops) {
      EXPECT_THROW(ReadTextFile(dir.File("text.txt"), FileOps::System(), &stop), Cancelled) << stopAt;
    } else {
      EXPECT_EQ(ReadTextFile(dir.File("text.txt"), FileOps::System(), &stop).Count(), count);
    }
    ASSERT_FALSE(stop.reports.empty()) << stopAt;
    EXPECT_EQ(stop.reports.front(), std::make_pair(int64_t{0}, 2 * size)) << stopAt;
    for (size_t i = 1; i < stop.reports.size(); ++i) {
      EXPECT_GT(stop.reports[i].first, stop.reports[i - 1].first) << stopAt;
      EXPECT_LE(stop.reports[i].first, 2 * size) << stopAt;
      EXPECT_EQ(stop.reports[i].second, 2 * size) << stopAt;
    }
    // Stopped at once, or once the split had come past the half.
    const size_t before = stopAt == 0 ? 1 : stopAt == size + 1 ? 3 : 6;
    EXPECT_EQ(stop.reports.size(), before) << stopAt;
  }
}

// A save tells the lines written of all and stops when asked: the target
// keeps its bytes and no temporary file is left. Run to its end it reports
// every line written.
TEST(TextFile, ASaveReportsItsLinesAndAStoppedOneLeavesTheTarget) {
  TempDir dir;
  const int count = 3 * ProgressLines::kReportEvery;
  const LineBuffer text(std::vector<std::string>(count, "x"));
  const std::string target = dir.File("target.txt");
  WriteBytes(target, "old");
  StopAt stop(ProgressLines::kReportEvery);
  EXPECT_THROW(WriteTextFile(target, text, FileOps::System(), &stop), Cancelled);
  EXPECT_EQ(ReadBytes(target), "old");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"target.txt"});
  EXPECT_EQ(stop.reports.back(), std::make_pair(int64_t{ProgressLines::kReportEvery}, int64_t{count}));

  StopAt never(count + 1);
  WriteTextFile(target, text, FileOps::System(), &never);
  EXPECT_EQ(ReadBytes(target).size(), 3u * count);  // "x" and CR LF, a text never loaded
  EXPECT_EQ(never.reports.size(), 4u);  // lines 0, 16384 and 32768, then all of them before the rename
  EXPECT_EQ(never.reports.back(), std::make_pair(int64_t{count}, int64_t{count}));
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
  GTEST_SKIP()
      << "Windows files have no POSIX permissions; a symbolic link there needs a privilege, and Wine makes none";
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
  EXPECT_EQ(dir.Names(), Lines{name});
}

// Runs work as a user without privileges, in a child process when we are
// root (who may write any file); returns the message of the FileCreateError
// it threw, or "" when it threw none.
std::string AsUnprivilegedUser(const std::function<void()>& work) {
  auto run = [&work]() -> std::string {
    try {
      work();
    } catch (const FileCreateError& error) {
      return error.what();
    }
    return "";
  };
#ifdef _WIN32
  return run();  // the read-only attribute binds every user, administrators too
#else
  if (::geteuid() != 0) return run();
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    constexpr uid_t kNobody = 65534;
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(1);
    const std::string message = run();
    const bool written = ::write(channel[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
    ::_exit(written ? 0 : 1);
  }
  ::close(channel[1]);
  std::string message;
  char buffer[512];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? message : "the child failed";
#endif
}

TEST(TextFile, SavingOverAReadOnlyFileFailsAndLeavesIt) {
  TempDir dir;
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);  // the folder is writable to all
  const std::string target = dir.File("locked.txt");
  WriteBytes(target, "old\r\n");
  std::filesystem::permissions(target, std::filesystem::perms(0444));
  EXPECT_EQ(AsUnprivilegedUser([&] { WriteTextFile(target, LineBuffer({"new"})); }), "Cannot create file " + target);
  EXPECT_EQ(ReadBytes(target), "old\r\n");
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0444));
  EXPECT_EQ(dir.Names().size(), 1u);

  // A file the user may write is replaced as before.
  const std::string writable = dir.File("writable.txt");
  WriteBytes(writable, "old\r\n");
  std::filesystem::permissions(writable, std::filesystem::perms::all);
  EXPECT_EQ(AsUnprivilegedUser([&] { WriteTextFile(writable, LineBuffer({"new"})); }), "");
  EXPECT_EQ(ReadBytes(writable), "new\r\n");
  std::filesystem::permissions(target, std::filesystem::perms::all);  // Windows deletes no read-only file
}

#ifndef _WIN32
TEST(TextFile, SavingOverAPipeOrADeviceIsRefusedAndLeavesIt) {
  TempDir dir;
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  // (Not tried on /dev/null: as root, a regression would replace the system's.)
  EXPECT_THROW(WriteTextFile(fifo, LineBuffer({"new"})), FileCreateError);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_EQ(dir.Names().size(), 1u);  // the pipe, and no temporary file
}
#endif

// Fails one step of reading or saving, after the real call where there is one.
class FailingOps : public FileOps {
 public:
  enum class Step { ReadOnly, CreateTemp, SetMode, FirstWrite, SecondWrite, Sync, Close, Rename, SecondRead };
  explicit FailingOps(Step step) : step_(step) {}
  bool MayReplace(const std::string& t) override { return step_ != Step::ReadOnly && FileOps::MayReplace(t); }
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
  for (Step step : {Step::ReadOnly, Step::CreateTemp, Step::SetMode, Step::FirstWrite, Step::SecondWrite, Step::Sync,
                    Step::Close, Step::Rename}) {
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
    EXPECT_EQ(dir.Names().size(), 1u) << "a temporary file was left behind at step " << static_cast<int>(step);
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
