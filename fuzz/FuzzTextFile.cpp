// Saving what was loaded gives the input with every line break made the one
// that ended its first line, and nothing else changed; reading the saved file
// gives the same lines; streaming the file in small blocks, as the batch front
// end does, gives the lines and the saved bytes of loading it whole.
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "FuzzSupport.h"
#include "tests/BadInput.h"
#include "text/LineStream.h"
#include "text/TextFile.h"
#include "text/TextSave.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Saving without waiting for the disk: the bytes are what is checked here.
class UnsyncedOps : public vt::FileOps {
 public:
  bool Sync(int) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    char pattern[] = "/tmp/vt-fuzz-XXXXXX";
    return std::string(mkdtemp(pattern));
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string in = dir + "/in.txt", out = dir + "/out.txt";
  std::ofstream(in, std::ios::binary) << bytes;

  const vt::LineBuffer loaded(vt::ReadTextFile(in));
  UnsyncedOps ops;
  vt::WriteTextFile(out, loaded, ops);
  vt::fuzz::Check(ReadAll(out) == vt::test::AsSaved(bytes), "saved bytes are the input with its first line break");
  vt::fuzz::Check(vt::ReadTextFile(out).ToStrings() == loaded.Lines(), "the saved file reads back as loaded");

  // Blocks of 1 to 16 bytes, so that breaks fall on their edges.
  vt::LineReader reader(in, vt::FileOps::System(), 1 + (size > 0 ? data[0] % 16 : 0));
  std::string streamedBytes;
  vt::BlockWriter blocks([&streamedBytes](std::string_view b) { return streamedBytes.append(b), true; }, 16);
  vt::LineStream streamed(reader, &blocks);
  std::vector<std::string> streamedLines;
  for (int i = 0; streamed.HasLine(i); ++i) streamedLines.emplace_back(streamed.Line(i));
  streamed.Finish();
  blocks.Flush();
  vt::fuzz::Check(streamedLines == loaded.Lines(), "streaming reads the lines loading reads");
  vt::fuzz::Check(streamedBytes == ReadAll(out), "streaming writes what saving writes");
  return 0;
}
