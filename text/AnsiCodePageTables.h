#pragma once
// The character tables of the ANSI code pages the tool supports. They are
// generated from ICU by tools/codepages and checked in, so the tool needs no
// ICU at run time; a test compares them with ICU so they cannot drift.
#include <array>

namespace vt {

inline constexpr std::array<int, 6> kSupportedAnsiCodePages = {1250, 1251, 1252, 1253, 1254, 1257};

struct AnsiCodePageTable {
  int codePage;
  std::array<char16_t, 256> toUnicode;   // U+FFFD where the code page has no character
  std::array<unsigned char, 256> lower;  // the byte of each byte's lower-case form
};

// In the order of kSupportedAnsiCodePages.
extern const std::array<AnsiCodePageTable, kSupportedAnsiCodePages.size()> kAnsiCodePageTables;

}  // namespace vt
