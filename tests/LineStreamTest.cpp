// Streaming a file a block at a time gives the lines, breaks and saved bytes
// that loading it whole gives, wherever the blocks end.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "TestSupport.h"
#include "files/Errors.h"
#include "files/HeldOutput.h"
#include "text/LineStream.h"
#include "text/TextFile.h"

namespace vt {
namespace {

using test::TempDir;
using test::WriteBytes;
using Lines = std::vector<std::string>;

struct Streamed {
  Lines lines;
  std::string saved;
  LineBreaks breaks;
  std::vector<int> loneCr;  // the lines that ended with a lone CR
};

// Reads the file through a LineStream of blockSize-byte blocks, as a command
// does, replacing the lines `replace` returns a text for; the rest as read.
Streamed Stream(const std::string& path, size_t blockSize,
                const std::function<std::optional<std::string>(int)>& replace = nullptr) {
  Streamed s;
  LineReader in(path, FileOps::System(), blockSize);
  BlockWriter out([&s](std::string_view bytes) { return s.saved.append(bytes), true; }, blockSize);
  LineStream text(in, &out);
  for (int i = 0; text.HasLine(i); ++i) {
    s.lines.emplace_back(text.Line(i));
    if (text.EndsWithLoneCr(i)) s.loneCr.push_back(i);
    if (replace) {
      if (const auto line = replace(i)) text.Replace(i, *line);
    }
  }
  text.Finish();
  out.Flush();
  s.breaks = text.Breaks();
  return s;
}

// What loading the file whole and saving it gives.
Streamed Loaded(const std::string& path, const std::function<std::optional<std::string>(int)>& replace = nullptr) {
  Streamed s;
  LineBuffer text(ReadTextFile(path));
  s.lines = text.Lines();
  for (int i = 0; i < text.Count(); ++i) {
    if (text.EndsWithLoneCr(i)) s.loneCr.push_back(i);
  }
  for (int i = 0; replace && i < text.Count(); ++i) {
    if (const auto line = replace(i)) text.Replace(i, *line);
  }
  s.saved = test::SavedBytes(text);
  s.breaks = text.Breaks();
  return s;
}

void ExpectSame(const Streamed& streamed, const Streamed& loaded, const std::string& what) {
  EXPECT_EQ(streamed.lines, loaded.lines) << what;
  EXPECT_EQ(streamed.saved, loaded.saved) << what;
  EXPECT_EQ(streamed.breaks.text, loaded.breaks.text) << what;
  EXPECT_EQ(streamed.breaks.afterLastLine, loaded.breaks.afterLastLine) << what;
  EXPECT_EQ(streamed.loneCr, loaded.loneCr) << what;
}

// A script reader joins the lines a lone CR ends with the next; CR LF, LF and
// the end of the text end no such line.
TEST(TextLines, TellWhichLinesEndedWithALoneCr) {
  const auto loneCr = [](std::string_view bytes) {
    const TextLines lines = TextLines::Split(bytes);
    std::vector<int> found;
    for (int i = 0; i < lines.Count(); ++i) {
      if (lines.EndsWithLoneCr(i)) found.push_back(i);
    }
    return found;
  };
  EXPECT_EQ(loneCr("a\rb\r\nc\rd\ne"), (std::vector<int>{0, 2}));
  EXPECT_EQ(loneCr("a\r\r\nb\n\rc\r"), (std::vector<int>{0, 3, 4}));
  EXPECT_EQ(loneCr("a\r\nb\nc"), std::vector<int>{});
}

// Every block size from one byte to past the whole file, so every break of
// each text falls on a block boundary once: a CR ending one block and its LF
// starting the next, lines longer than a block, a file without a final break.
TEST(LineStream, ReadsAsLoadingDoesWhereverTheBlocksEnd) {
  const Lines texts = {
      "",
      "a",
      "1002,PORING,x\r\n1113,DROPS,y\r\n",
      "getitem 501,1;\nmes \"Hi\";",  // no break after the last line
      "a\rb\rc\r",                    // CR alone
      "\r\r\r",
      "\r",
      "\n\n",
      "a\r\r\nb",            // CR CR LF: two breaks
      "a\n\rb",              // LF CR: two breaks
      "mixed\nb\r\nc\rd\n",  // saved with the first break throughout
      "a line much longer than a block\r\nshort\r\nx",
      std::string("x\0y\r\n\xFF", 6),
  };
  TempDir dir;
  const std::string path = dir.File("in.txt");
  for (const std::string& bytes : texts) {
    WriteBytes(path, bytes);
    const Streamed loaded = Loaded(path);
    for (size_t block = 1; block <= bytes.size() + 1; ++block) {
      ExpectSame(Stream(path, block), loaded, "block " + std::to_string(block) + ": " + bytes);
    }
  }
}

TEST(LineStream, WritesReplacedLinesWithTheFilesBreaks) {
  TempDir dir;
  const std::string path = dir.File("in.txt");
  WriteBytes(path, "1002,PORING,x\r\n// keep\n1113,DROPS,y\r\n\r\nlast");
  const auto replace = [](int i) -> std::optional<std::string> {
    if (i % 2 == 1) return std::nullopt;
    return i == 0 ? std::string(50, 'r') : "";  // longer than a block, and an empty line
  };
  const Streamed streamed = Stream(path, 4, replace);
  ExpectSame(streamed, Loaded(path, replace), "replaced");
  EXPECT_EQ(streamed.saved, std::string(50, 'r') + "\r\n// keep\r\n\r\n\r\n");  // the last line ends without a break
}

TEST(LineStream, RefusesAnyOrderButLineAfterLine) {
  TempDir dir;
  const std::string path = dir.File("in.txt");
  WriteBytes(path, "a\nb\nc\n");
  LineReader in(path);
  LineStream text(in, nullptr);
  EXPECT_THROW(text.Count(), std::logic_error);  // known only at the end
  EXPECT_THROW(text.Line(1), std::logic_error);  // ahead
  EXPECT_EQ(text.Line(0), "a");
  EXPECT_FALSE(text.Changed());
  EXPECT_THROW(text.Replace(1, "x"), std::logic_error);
  EXPECT_TRUE(text.HasLine(1));
  EXPECT_THROW(text.Line(0), std::logic_error);  // back
  text.Replace(1, "B");
  EXPECT_EQ(text.Line(1), "B");
  EXPECT_TRUE(text.Changed());
  EXPECT_EQ(text.Line(2), "c");
  EXPECT_FALSE(text.HasLine(3));
  EXPECT_THROW(text.Line(3), std::out_of_range);
}

// A text taken whole is the file's bytes, read ahead without passing a
// line, and is rewritten by byte ranges: the saved bytes are those of the
// same lines replaced in the text loaded whole (every line with the first
// line's break), wherever the blocks end, and nothing goes out before the
// rewrite. The lines between edits go out in one piece where all end with
// an LF, the text's break, and one by one elsewhere (a CR among them).
TEST(LineStream, ATextTakenWholeIsRewrittenByByteRanges) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> edits;  // a text of one line, and its replacement
  };
  std::string many;
  for (int i = 0; i < 200; ++i) many += "line " + std::to_string(i) + "\n";
  const Case cases[] = {
      {"breaks of every kind",
       "head\r\nBody:\n  - Id: 1\r\n    Name: x\rtail\r\nlast",
       {{"head", "HEAD"}, {"x", "One"}, {"last", "LAST"}}},
      {"LF, the first line, a middle one and the last",
       "a1\nb2\nc3\nd4\ne5\n",
       {{"a1", "A"}, {"c3", "C3C"}, {"e5", "E"}}},
      {"LF, no break after the last line", "a1\nb2\nc3\nd4\ne5", {{"b2", "B"}, {"e5", "E"}}},
      {"LF, nothing edited", "a1\nb2\nc3\n", {}},
      {"LF, then a CR LF among them", "a1\nb2\nc3\r\nd4\ne5\nf6\n", {{"b2", "B"}, {"e5", "E"}, {"f6", "F"}}},
      {"CR LF first, then LF", "a1\r\nb2\nc3\n", {{"c3", "C"}}},
      {"many lines between the edits", many, {{"line 3\n", "three\n"}, {"line 197", "the end"}}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.File("in.txt");
    WriteBytes(path, c.bytes);
    LineBuffer expected(ReadTextFile(path));
    std::vector<ByteEdit> edits;
    for (const auto& [text, replacement] : c.edits) {
      const size_t at = c.bytes.find(text);
      const std::string_view sameLine = std::string_view(text).substr(0, text.find('\n'));
      edits.push_back({at, at + sameLine.size(), std::string(replacement.substr(0, replacement.find('\n')))});
      for (int i = 0; i < expected.Count(); ++i) {
        std::string line(expected.Line(i));
        const size_t in = line.find(sameLine);
        if (in == std::string::npos || (text.find('\n') != std::string::npos && in + sameLine.size() != line.size())) {
          continue;
        }
        expected.Replace(i, line.replace(in, sameLine.size(), edits.back().text));
        break;
      }
    }
    const std::string wanted = test::SavedBytes(expected);
    // Every block size for the small texts; a few for the long one.
    std::vector<size_t> blocks = {1, 7, c.bytes.size() + 1};
    if (c.bytes.size() < 100) {
      blocks.clear();
      for (size_t block = 1; block <= c.bytes.size() + 1; ++block) blocks.push_back(block);
    }
    for (const size_t block : blocks) {
      std::string saved;
      LineReader in(path, FileOps::System(), block);
      BlockWriter out([&saved](std::string_view b) { return saved.append(b), true; }, 1);
      LineStream text(in, &out);
      const LineStream::Start start = text.Ahead(4);
      EXPECT_EQ(start.bytes.substr(0, 4), c.bytes.substr(0, 4)) << c.name << ", block " << block;
      const std::unique_ptr<WholeText> whole = text.TakeWhole();
      EXPECT_EQ(whole->Bytes(), c.bytes) << c.name << ", block " << block;
      EXPECT_FALSE(text.Changed());
      whole->Rewrite(edits);
      EXPECT_EQ(text.Changed(), !edits.empty()) << c.name;
      if (!edits.empty()) {
        EXPECT_THROW(text.Ahead(1), std::logic_error);  // its lines are passed
      }
      text.Finish();
      out.Flush();
      EXPECT_EQ(saved, wanted) << c.name << ", block " << block;
    }
  }
}

// A list in memory gives its lines joined by "\n" (a lone CR where one
// ended the line), and the same ranges of that text replace the same lines.
TEST(LineStream, AListInMemoryTakenWholeIsItsLinesJoined) {
  TempDir dir;
  const std::string path = dir.File("in.txt");
  WriteBytes(path, "head\r\nBody:\n  - Id: 1\r\n    Name: x\rtail\r\nlast");
  LineBuffer expected(ReadTextFile(path));
  expected.Replace(0, "HEAD");
  expected.Replace(3, "    Name: One");
  expected.Replace(5, "LAST");
  LineBuffer held(ReadTextFile(path));
  const std::unique_ptr<WholeText> joined = held.TakeWhole();
  EXPECT_EQ(joined->Bytes(), "head\nBody:\n  - Id: 1\n    Name: x\rtail\nlast\n");  // the lone CR kept
  const size_t joinedX = joined->Bytes().find(" x") + 1;
  const size_t joinedLast = joined->Bytes().find("last");
  joined->Rewrite({{0, 4, "HEAD"}, {joinedX, joinedX + 1, "One"}, {joinedLast, joinedLast + 4, "LAST"}});
  EXPECT_EQ(held.Lines(), expected.Lines());
}

// Counts what has been read, to tell when the first block went out.
class CountingOps : public FileOps {
 public:
  std::ptrdiff_t Read(int fd, char* data, size_t size) override {
    const std::ptrdiff_t n = FileOps::Read(fd, data, size);
    if (n > 0) bytesRead += static_cast<size_t>(n);
    return n;
  }
  std::atomic<size_t> bytesRead{0};  // reading and writing go on in threads of their own
};

TEST(LineStream, WritesBeforeTheFileIsReadToItsEnd) {
  TempDir dir;
  const std::string path = dir.File("in.txt");
  std::string bytes;
  // 7.2 MB: more blocks than the one read ahead and the one being written.
  for (int i = 0; i < 300000; ++i) bytes += "1002,PORING,Poring,1,50\n";
  WriteBytes(path, bytes);
  CountingOps ops;
  LineReader in(path, ops);
  size_t readAtFirstBlock = 0;
  std::string saved;
  BlockWriter out([&](std::string_view block) {
    if (saved.empty()) readAtFirstBlock = ops.bytesRead;
    return saved.append(block), true;
  });
  LineStream text(in, &out);
  text.Finish();
  out.Flush();
  EXPECT_EQ(saved, bytes);
  EXPECT_GT(readAtFirstBlock, 0u);
  EXPECT_LT(readAtFirstBlock, bytes.size());
}

class FailingSecondRead : public FileOps {
 public:
  std::ptrdiff_t Read(int fd, char* data, size_t size) override {
    return ++reads_ == 2 ? -1 : FileOps::Read(fd, data, size);
  }

 private:
  int reads_ = 0;
};

TEST(LineStream, AReadThatFailsMidwaySaysSo) {
  TempDir dir;
  const std::string path = dir.File("in.txt");
  WriteBytes(path, "first\nsecond\nthird\n");
  FailingSecondRead ops;
  LineReader in(path, ops, 8);
  LineStream text(in, nullptr);
  EXPECT_EQ(text.Line(0), "first");
  try {
    text.Finish();
    ADD_FAILURE() << "a failed read ended the file";
  } catch (const FileOpenError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file " + path);
  }
}

// The temporary file of a HeldOutput: made, written, failing where asked.
class TempFileOps : public FileOps {
 public:
  bool refuseTemp = false;
  int failWriteNumber = 0;  // the write that fails, from 1; 0: none
  std::string temp;
  int CreateTemp(std::string& pathTemplate) override {
    if (refuseTemp) return -1;
    const int fd = FileOps::CreateTemp(pathTemplate);
    temp = pathTemplate;
    return fd;
  }
  bool Write(int fd, const char* data, size_t size) override {
    return ++writes_ != failWriteNumber && FileOps::Write(fd, data, size);
  }

 private:
  int writes_ = 0;
};

// What is held comes back whole and in order, in memory, through the file or
// both, and the file is gone afterwards: no temporary folder, a full disk
// midway and a refusing sink included.
TEST(HeldOutput, GivesBackAllItTookInOrderAndLeavesNoFile) {
  const std::vector<std::string> pieces = {"1002,A,Poring\n", "1113,B,Drops\n", "1031,C,Poporing\n", "1049,D,Picky\n"};
  std::string all;
  for (const std::string& piece : pieces) all += piece;
  struct Case {
    const char* what;
    size_t inMemory;
    bool refuseTemp;
    int failWriteNumber;
    bool madeFile;
  };
  for (const Case& c : {Case{"all in memory", 1000, false, 0, false}, Case{"memory, then the file", 20, false, 0, true},
                        Case{"all in the file", 0, false, 0, true}, Case{"no file can be made", 20, true, 0, false},
                        Case{"the file fills up", 20, false, 2, true}}) {
    SCOPED_TRACE(c.what);
    TempFileOps ops;
    ops.refuseTemp = c.refuseTemp;
    ops.failWriteNumber = c.failWriteNumber;
    {
      HeldOutput held(ops, c.inMemory);
      for (const std::string& piece : pieces) held.Take(piece);
      std::string sent;
      EXPECT_TRUE(held.SendTo([&sent](std::string_view bytes) { return sent.append(bytes), true; }));
      EXPECT_EQ(sent, all);
      EXPECT_EQ(held.SendTo([](std::string_view) { return false; }), all.empty());
    }
    EXPECT_EQ(!ops.temp.empty(), c.madeFile);
    EXPECT_FALSE(!ops.temp.empty() && std::filesystem::exists(ops.temp)) << ops.temp;
  }
}

// A held text is dropped with its temporary file when the command stops.
TEST(HeldOutput, DroppedUnsentLeavesNoFile) {
  TempFileOps ops;
  {
    HeldOutput held(ops, 0);
    held.Take("1002,A,Poring\n");
  }
  ASSERT_FALSE(ops.temp.empty());
  EXPECT_FALSE(std::filesystem::exists(ops.temp));
}

}  // namespace
}  // namespace vt
