#pragma once
// The one way a text reaches its file, for both front ends: a block at a time
// through a SaveFile, so a failure never harms the file it replaces. The
// window saves a text it holds whole; the batch front end streams a text
// through a command straight into the save.
#include <string>

#include "files/BlockWriter.h"
#include "files/FileOps.h"
#include "files/SaveFile.h"
#include "text/LineList.h"

namespace vt {

class Progress;

class TextSave {
 public:
  // Throws FileCreateError "Cannot create file %s".
  explicit TextSave(const std::string& target, FileOps& ops = FileOps::System());

  // Where the blocks of a streamed text go.
  BlockWriter& Writer() { return writer_; }
  // A whole text's lines, as AppendLines gives them.
  void WriteLines(const LineList& lines, Progress* progress = nullptr);
  // Puts what was written in the target's place. Throws FileCreateError;
  // dropped without Commit, the save leaves the target as it was.
  void Commit();

 private:
  SaveFile file_;
  BlockWriter writer_;
};

// The bytes of a saved text: every line followed by the text's line break,
// the last line only when the loaded file had one there. progress, where
// given, is told the lines written and may stop the writing (Cancelled).
void AppendLines(const LineList& lines, BlockWriter& out, Progress* progress = nullptr);

// A whole text saved: TextSave, WriteLines, Commit. Stopped (Cancelled)
// before Commit, the target stays as it was.
void WriteTextFile(const std::string& path, const LineList& lines, FileOps& ops = FileOps::System(),
                   Progress* progress = nullptr);

}  // namespace vt
