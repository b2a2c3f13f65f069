#pragma once
// What the tool asks of the operating system beyond reading and saving files:
// one implementation for POSIX (PlatformPosix.cpp) and one for Win32
// (PlatformWin32.cpp), chosen by the build. Paths are bytes as FileOps takes
// them: the file system's own on POSIX, UTF-8 on Windows.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vt {

// The separator this system writes between folders; Windows takes '/' too.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

inline constexpr bool IsPathSeparator(char c) { return c == '/' || c == kPathSeparator; }

// A path's bytes as a std::filesystem path and back, so that a Windows path
// keeps every character (the narrow std::filesystem calls there use the ANSI
// code page, which cannot hold most of them).
std::filesystem::path PathFromBytes(const std::string& path);
std::string BytesFromPath(const std::filesystem::path& path);

// Whether a plain file, or a folder, stands at path; false when it cannot be
// told (no access, a broken link).
bool IsPlainFile(const std::filesystem::path& path);
bool IsFolder(const std::filesystem::path& path);

// The folder of the running executable; "." when it cannot be told.
std::string ProgramFolder();

// The program's arguments after its name. On Windows they are read from the
// wide-character command line, so a file name outside the ANSI code page
// arrives whole.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Makes standard output and standard error write bytes as they are, so "\r\n"
// stays two bytes on Windows. Call it before anything is written.
void UseBinaryStandardStreams();

// Whether standard error goes to a terminal, where a person reads it as it
// comes (and not to a file or a pipe).
bool StandardErrorIsTerminal();

// The temporary file of the save being written, removed when the program is
// interrupted (Ctrl+C, a kill, a closed console) before the save ends; ""
// once it has ended. A program started with the interrupt ignored keeps it
// ignored.
void RemoveOnInterrupt(const std::string& path);

// The folder for a user's own data: $XDG_DATA_HOME, else ~/.local/share; on
// Windows %LOCALAPPDATA%. Nothing when the environment does not tell.
std::optional<std::filesystem::path> UserDataFolder();

// What the system says of the user's language: on Windows the number of its
// ANSI code page (0 elsewhere); elsewhere the locale that sets the C
// library's character type, the first of LC_ALL, LC_CTYPE and LANG that is
// set and not empty ("" when none is, and on Windows).
int SystemCodePageNumber();
std::string CharacterTypeLocale();

// How a user names that folder, for help texts.
#ifdef _WIN32
inline constexpr const char* kUserDataFolderName = "%LOCALAPPDATA%";
#else
inline constexpr const char* kUserDataFolderName = "~/.local/share";
#endif

}  // namespace vt
