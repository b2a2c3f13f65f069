#pragma once
// What a byte is to the readers of scripts, databases and lists: the ASCII
// classes their names, numbers and blanks are made of. A byte above 0x7F is
// in none of them, whatever the code page. constexpr: the scanners build
// their tables of bytes from these.

namespace vt {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// An ASCII letter, digit or "_": what names in scripts are made of.
constexpr bool IsWordCharacter(char c) { return IsAsciiLetter(c) || IsDigit(c) || c == '_'; }
// What a script's name begins with: an ASCII letter or "_".
constexpr bool IsWordStart(char c) { return IsAsciiLetter(c) || c == '_'; }

// The blanks between the words of a line: a space or a TAB.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// The white space the C library skips (isspace): blank, TAB, LF, VT, FF, CR.
constexpr bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// The same but the line feed: what separates words within one line of C
// source or of a script block, a CR, VT or FF included.
constexpr bool IsSpaceWithinLine(char c) { return IsCSpace(c) && c != '\n'; }

// A to Z lowered; no other byte changes.
constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace vt
