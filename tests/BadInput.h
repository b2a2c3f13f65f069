#pragma once
// Files a server operator may feed the tool by mistake or by habit, each of
// which must come out byte for byte (every line break made the first one).
#include <string>
#include <utility>
#include <vector>

namespace vt::test {

struct BadInput {
  std::string name;
  std::string bytes;
};

inline std::vector<BadInput> BadInputs() {
  return {
      {"empty", ""},
      {"only line breaks", "\n\r\n\r\r\n"},
      {"CR only", "first\rsecond\rthird"},
      {"mixed breaks", "a\r\nb\nc\rd\n\re"},
      {"NUL bytes", std::string("mes \"\0\";\n\0\0\n", 11)},
      {"a 10 MB line", std::string(10 << 20, 'q')},
      {"invalid UTF-8", "\xC3\x28 \xFF\xFE \xED\xA0\x80 \xF8\x88\x80\x80\x80\n"},
      {"Windows-1251", "mes \"\xCF\xF0\xE8\xE2\xE5\xF2, \xE3\xE5\xF0\xEE\xE9!\";\r\n"},
      {"UTF-8", "mes \"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\";\n"},
      {"UTF-8 with BOM", "\xEF\xBB\xBFmes \"\xD0\x9F\xD1\x80\xD0\xB8\";\r\nclose;"},
      {"binary", std::string("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0\x10\r\x0a\x1b", 28)},
  };
}

// What saving the loaded bytes gives: every line break made the one that
// ended the first line, and the end of the file as it was.
inline std::string AsSaved(const std::string& in) {
  const size_t first = in.find_first_of("\r\n");
  const std::string lineBreak = first == std::string::npos       ? "\r\n"
                                : in.compare(first, 2, "\r\n") == 0 ? "\r\n"
                                                                    : in.substr(first, 1);
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '\r' || in[i] == '\n') {
      out += lineBreak;
      if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') ++i;
    } else {
      out += in[i];
    }
  }
  return out;
}

}  // namespace vt::test
