/*
 * Applies the byte edits that fall within one line of a whole text, rebuilding that line into a
 * reused string.
 */
#include "text/WholeText.h"

namespace vt {

std::vector<ByteEdit>::const_iterator EditLine(std::string_view line, size_t lineBegin,
                                               std::vector<ByteEdit>::const_iterator edit,
                                               std::vector<ByteEdit>::const_iterator end, std::string& built) {
  built.clear();
  size_t from = 0;
  // Edit offsets are whole-text positions made line-relative by subtracting lineBegin. An edit
  // belongs to this line while it begins no later than the line's end.
  for (; edit != end && edit->begin <= lineBegin + line.size(); ++edit) {
    built.append(line.substr(from, edit->begin - lineBegin - from)).append(edit->text);
    from = edit->end - lineBegin;
  }
  built.append(line.substr(from));
  return edit;
}

}  // namespace vt
