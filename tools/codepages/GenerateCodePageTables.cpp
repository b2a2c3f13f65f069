// Writes text/AnsiCodePageTables.cpp from ICU's answer for every supported
// code page. Run it through the build's code-page-tables target.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/codepages/IcuCodePageTable.h"

namespace {

// 256 values as C++ initialisers, `perLine` to a line.
template <typename T>
void WriteValues(std::ostream& out, const std::array<T, 256>& values, int digits, size_t perLine) {
  char cell[16];
  for (size_t i = 0; i < values.size(); ++i) {
    if (i % perLine == 0) out << "      ";
    std::snprintf(cell, sizeof cell, "0x%0*X,", digits, static_cast<unsigned>(values[i]));
    out << cell << ((i + 1) % perLine == 0 ? "\n" : " ");
  }
}

std::string Source() {
  std::ostringstream out;
  out << "// Generated from ICU by tools/codepages (cmake --build build --target code-page-tables).\n"
         "// Do not edit: a test compares these tables with ICU.\n"
         "#include \"text/AnsiCodePageTables.h\"\n\n"
         "namespace vt {\n\n"
         "const std::array<AnsiCodePageTable, kSupportedAnsiCodePages.size()> kAnsiCodePageTables = {{\n";
  for (const int codePage : vt::kSupportedAnsiCodePages) {
    const vt::AnsiCodePageTable t = vt::IcuCodePageTable(codePage);
    out << "    {" << codePage << ",\n     {\n";
    WriteValues(out, t.toUnicode, 4, 8);
    out << "     },\n     {\n";
    WriteValues(out, t.lower, 2, 16);
    out << "     }},\n";
  }
  out << "}};\n\n}  // namespace vt\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: generate-code-page-tables OUTPUT.cpp\n";
    return 2;
  }
  try {
    const std::string source = Source();
    std::ofstream file(argv[1], std::ios::binary);
    file << source;
    if (!file.flush()) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "generate-code-page-tables: " << e.what() << '\n';
    return 2;
  }
  return 0;
}
