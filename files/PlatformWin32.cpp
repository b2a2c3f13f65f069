/*
 * Win32 side of the platform calls. Paths and arguments pass as UTF-8 bytes, converted to and from
 * wide strings, so names outside the ANSI code page survive. A console handler deletes a pending
 * temporary file when the program is interrupted.
 */
#include "files/Platform.h"

// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "files/Win32Strings.h"

namespace vt {

namespace fs = std::filesystem;

std::wstring WideFromUtf8(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The first call only measures the wide length. Invalid UTF-8 fails because of
  // MB_ERR_INVALID_CHARS, and then an empty string is returned.
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), n);
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string bytes(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), n, nullptr, nullptr);
  return bytes;
}

fs::path PathFromBytes(const std::string& path) { return fs::path(WideFromUtf8(path)); }

std::string BytesFromPath(const fs::path& path) { return Utf8FromWide(path.native()); }

std::string ProgramFolder() {
  std::wstring exe(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
    if (n == 0) return ".";
    // A count equal to the buffer size means the name was cut short. Example: a 260-wide buffer
    // filled to 260 grows to 520 and the call is tried again.
    if (n < exe.size()) {
      exe.resize(n);
      break;
    }
    exe.resize(exe.size() * 2);  // cut short: a longer path
  }
  return BytesFromPath(fs::path(exe).parent_path());
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // argv holds the arguments in the ANSI code page, which cannot hold every file name.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // Without a wide command line, the narrow argv is used instead.
  if (wide == nullptr) return argc < 2 ? std::vector<std::string>() : std::vector<std::string>(argv + 1, argv + argc);
  std::vector<std::string> args;
  // Index 0 is the program's name and is skipped.
  for (int i = 1; i < count; ++i) args.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  return args;
}

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

bool StandardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

namespace {

// The console handler runs on a thread of its own while the program goes on.
wchar_t pendingTemp[32768];
volatile LONG hasPendingTemp = 0;

BOOL WINAPI RemovePendingTemp(DWORD) {
  if (hasPendingTemp) DeleteFileW(pendingTemp);
  // Returning FALSE passes the event on to the next handler.
  return FALSE;  // the default handler ends the program
}

}  // namespace

void RemoveOnInterrupt(const std::string& path) {
  static const bool handled = SetConsoleCtrlHandler(RemovePendingTemp, TRUE) != 0;
  (void)handled;
  // The flag is cleared before the buffer is rewritten. The handler runs on its own thread, so it
  // never sees a half-copied path.
  InterlockedExchange(&hasPendingTemp, 0);
  const std::wstring wide = WideFromUtf8(path);
  // An empty path, one that does not convert, or one too long for the buffer leaves nothing to
  // remove.
  if (wide.empty() || wide.size() >= sizeof pendingTemp / sizeof pendingTemp[0]) return;
  std::copy(wide.c_str(), wide.c_str() + wide.size() + 1, pendingTemp);
  InterlockedExchange(&hasPendingTemp, 1);
}

std::optional<fs::path> UserDataFolder() {
  if (const wchar_t* local = _wgetenv(L"LOCALAPPDATA"); local && *local) return fs::path(local);
  return std::nullopt;
}

int SystemCodePageNumber() { return static_cast<int>(GetACP()); }

std::string CharacterTypeLocale() { return {}; }

}  // namespace vt
