#include <windows.h>

#include <algorithm>
#include <atomic>

#include "files/FileOps.h"
#include "files/Win32Strings.h"

namespace vt {

namespace {

// Windows handles fit in 32 bits, so they travel as the seam's int.
HANDLE AsHandle(int fd) { return LongToHandle(fd); }
int AsFd(HANDLE h) { return h == INVALID_HANDLE_VALUE ? -1 : HandleToLong(h); }

// One call moves at most this much, so the count fits a DWORD.
constexpr size_t kMaxTransfer = 1u << 30;

// Six characters for a temporary file's name, different at each call.
void FillRandomName(std::string& pathTemplate) {
  static std::atomic<unsigned long long> calls{0};
  unsigned long long seed = GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 32) ^
                            (++calls * 0x9E3779B97F4A7C15ull);
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (size_t i = pathTemplate.size() - 6; i < pathTemplate.size(); ++i) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    pathTemplate[i] = kLetters[(seed >> 33) % (sizeof kLetters - 1)];
  }
}

}  // namespace

bool FileOps::MayReplace(const std::string& target) {
  // A read-only file would refuse the rename too; a missing one is made.
  const DWORD attributes = GetFileAttributesW(WideFromUtf8(target).c_str());
  return attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY);
}

int FileOps::CreateTemp(std::string& pathTemplate) {
  if (pathTemplate.size() < 6) return -1;
  for (int attempt = 0; attempt < 100; ++attempt) {
    FillRandomName(pathTemplate);
    const HANDLE h = CreateFileW(WideFromUtf8(pathTemplate).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) return AsFd(h);
    if (GetLastError() != ERROR_FILE_EXISTS) return -1;
  }
  return -1;
}

// Windows files have no POSIX permissions: the new file takes those its folder
// gives, as the old file did when it was made.
bool FileOps::SetModeFor(int, const std::string&) { return true; }

bool FileOps::Write(int fd, const char* data, size_t size) {
  while (size > 0) {
    DWORD written = 0;
    if (!WriteFile(AsHandle(fd), data, static_cast<DWORD>(std::min(size, kMaxTransfer)), &written, nullptr)) {
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

void FileOps::StartSync(int) {}  // Windows has no such call

bool FileOps::Sync(int fd) { return FlushFileBuffers(AsHandle(fd)) != 0; }

bool FileOps::Close(int fd) { return CloseHandle(AsHandle(fd)) != 0; }

// Not ReplaceFileW: when it fails to move the new file in, the target may
// already be gone. A rename that replaces never leaves less than one of the two.
bool FileOps::Rename(const std::string& from, const std::string& to) {
  return MoveFileExW(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void FileOps::Remove(const std::string& path) { DeleteFileW(WideFromUtf8(path).c_str()); }

std::string FileOps::ResolvedTarget(const std::string& path) {
  const std::wstring wide = WideFromUtf8(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
  const HANDLE h = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return path;
  std::wstring resolved(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(h, resolved.data(), static_cast<DWORD>(resolved.size()), FILE_NAME_NORMALIZED);
  if (n >= resolved.size()) {
    resolved.resize(n);
    n = GetFinalPathNameByHandleW(h, resolved.data(), static_cast<DWORD>(resolved.size()), FILE_NAME_NORMALIZED);
  }
  CloseHandle(h);
  if (n == 0 || n >= resolved.size()) return path;
  resolved.resize(n);
  // The answer starts with \\?\ (or \\?\UNC\ for a share); a user's path does not.
  if (resolved.rfind(LR"(\\?\UNC\)", 0) == 0) {
    resolved.replace(0, 8, LR"(\\)");
  } else if (resolved.rfind(LR"(\\?\)", 0) == 0) {
    resolved.erase(0, 4);
  }
  return Utf8FromWide(resolved);
}

int FileOps::OpenForReading(const std::string& path) {
  // Others may go on reading, writing or renaming it meanwhile, as on POSIX.
  // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open.
  return AsFd(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

uint64_t FileOps::SizeHint(int fd) {
  LARGE_INTEGER size;
  if (GetFileType(AsHandle(fd)) != FILE_TYPE_DISK || !GetFileSizeEx(AsHandle(fd), &size) || size.QuadPart < 0) {
    return 0;
  }
  return static_cast<uint64_t>(size.QuadPart);
}

std::ptrdiff_t FileOps::Read(int fd, char* data, size_t size) {
  DWORD read = 0;
  if (ReadFile(AsHandle(fd), data, static_cast<DWORD>(std::min(size, kMaxTransfer)), &read, nullptr)) return read;
  return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;  // a pipe whose writer is done has ended
}

std::string FileOps::LastErrorReason() {
  const DWORD error = GetLastError();
  if (error == 0) return {};
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason(text ? text : L"", length);
  LocalFree(text);
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.')) {
    reason.pop_back();
  }
  return Utf8FromWide(reason);
}

}  // namespace vt
