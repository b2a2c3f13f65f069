// The floor of the batch front end: its stream over a file, every line read
// and written back unchanged, with no command in between. What a command
// costs is its time over this, not over cat.
//   vt-bench-identity FILE            to standard output
//   vt-bench-identity -o OUT FILE     a save, as the tool's -o makes it
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "files/Errors.h"
#include "files/LineReader.h"
#include "files/Platform.h"
#include "text/LineStream.h"
#include "text/TextSave.h"

namespace {

// Every line visited as a command visits it, none replaced.
void PassLines(vt::LineStream& text) {
  for (int i = 0; text.HasLine(i); ++i) static_cast<void>(text.Line(i));
  text.Finish();
}

}  // namespace

int main(int argc, char** argv) {
  vt::UseBinaryStandardStreams();
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args = vt::ProgramArguments(argc, argv);
  const bool save = args.size() == 3 && args[0] == "-o";
  if (args.size() != 1 && !save) {
    std::cerr << "usage: vt-bench-identity [-o OUT] FILE\n";
    return 2;
  }
  try {
    vt::LineReader in(args.back());
    if (save) {
      vt::TextSave out(args[1]);
      vt::LineStream text(in, &out.Writer());
      PassLines(text);
      in.Close();
      out.Commit();
    } else {
      vt::BlockWriter out([](std::string_view bytes) {
        return static_cast<bool>(std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
      });
      vt::LineStream text(in, &out);
      PassLines(text);
      out.Flush();
    }
  } catch (const vt::CommandError& error) {
    std::cerr << error.what() << '\n';
    return 2;
  }
  return std::cout.flush() ? 0 : 2;
}
