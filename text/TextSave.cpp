#include "text/TextSave.h"

#include "files/Errors.h"

namespace vt {

TextSave::TextSave(const std::string& target, FileOps& ops)
    : file_(target, ops), writer_([this](std::string_view bytes) { return file_.Write(bytes); }) {}

void AppendLines(const LineList& lines, BlockWriter& out) {
  // See docs/behaviour.md, "Line breaks are kept".
  const LineBreaks& breaks = lines.Breaks();
  for (int i = 0, n = lines.Count(); i < n; ++i) {
    out.Append(lines.Line(i));
    if (i + 1 < n || breaks.afterLastLine) out.Append(breaks.text);
  }
}

void TextSave::WriteLines(const LineList& lines) { AppendLines(lines, writer_); }

void TextSave::Commit() {
  writer_.Flush();  // a refused block has failed the file: Commit reports it
  file_.Commit();
}

void WriteTextFile(const std::string& path, const LineList& lines, FileOps& ops) {
  TextSave save(path, ops);
  save.WriteLines(lines);
  save.Commit();
}

}  // namespace vt
