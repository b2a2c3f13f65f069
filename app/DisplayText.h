#pragma once
// How the bytes of a text are shown. The bytes themselves never change.
#include <QString>
#include <string_view>

#include "app/TextEncoding.h"
#include "text/AnsiCodePage.h"

namespace vt::window {

// The code page a text that is not UTF-8 is shown in: the system's.
const vt::AnsiCodePageTable& DisplayCodePage();

// UTF-8 when the bytes are valid UTF-8, the ANSI code page otherwise; a NUL
// byte shows as a visible placeholder.
QString DisplayText(std::string_view bytes, const vt::AnsiCodePageTable& codePage = DisplayCodePage());

// Each byte as the character the single-byte code page gives it.
QString SingleByteText(std::string_view bytes, const vt::AnsiCodePageTable& codePage);

// A line as a list box shows it: its first few thousand bytes in the
// decoder's encoding, then an ellipsis, so a line of megabytes does not stall
// painting.
QString DisplayLine(std::string_view bytes, const TextDecoder& decoder = TextDecoder());

// The standard error box's text: the message, with a "." appended when its
// last byte sorts after ".".
QString ErrorBoxText(std::string_view message);

// The executable's file name without folder and extension, a capital first
// letter and the rest in lower case: "Vardanetool".
QString ApplicationTitle(const QString& executablePath);

// A file name as the core takes it: the bytes of the local file system, UTF-8
// on Windows.
std::string LocalPath(const QString& fileName);
// The other way: a path from the core as Qt takes it.
QString QtPath(const std::string& path);

}  // namespace vt::window
