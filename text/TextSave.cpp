#include "text/TextSave.h"

#include "files/Errors.h"
#include "text/Progress.h"

namespace vt {

TextSave::TextSave(const std::string& target, FileOps& ops)
    : file_(target, ops), writer_([this](std::string_view bytes) { return file_.Write(bytes); }) {}

void AppendLines(const LineList& lines, BlockWriter& out, Progress* progress) {
  // See docs/behaviour.md, "Line breaks are kept".
  const LineBreaks& breaks = lines.Breaks();
  for (int i = 0, n = lines.Count(); i < n; ++i) {
    if ((i & (ProgressLines::kReportEvery - 1)) == 0) ReportOrStop(progress, i, n);
    out.Append(lines.Line(i));
    if (i + 1 < n || breaks.afterLastLine) out.Append(breaks.text);
  }
}

void TextSave::WriteLines(const LineList& lines, Progress* progress) { AppendLines(lines, writer_, progress); }

void TextSave::Commit() {
  writer_.Flush();  // a refused block has failed the file: Commit reports it
  file_.Commit();
}

void WriteTextFile(const std::string& path, const LineList& lines, FileOps& ops, Progress* progress) {
  TextSave save(path, ops);
  save.WriteLines(lines, progress);
  ReportOrStop(progress, lines.Count(), lines.Count());  // the last moment a Stop leaves the target alone
  save.Commit();
}

}  // namespace vt
