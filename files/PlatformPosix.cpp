#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "files/Platform.h"

namespace vt {

namespace fs = std::filesystem;

fs::path PathFromBytes(const std::string& path) { return fs::path(path); }

std::string BytesFromPath(const fs::path& path) { return path.string(); }

std::string ProgramFolder() {
  // Linux names the running executable here.
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error || !exe.has_parent_path() ? "." : exe.parent_path().string();
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  if (argc < 2) return {};
  return {argv + 1, argv + argc};
}

void UseBinaryStandardStreams() {}  // they always are

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

namespace {

// What the handler may touch: a fixed buffer and a flag.
char pendingTemp[4096];
volatile sig_atomic_t hasPendingTemp = 0;

void RemovePendingTempAndEnd(int signal) {
  if (hasPendingTemp) ::unlink(pendingTemp);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void HandleInterrupts() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction handler {};
    handler.sa_handler = RemovePendingTempAndEnd;
    ::sigemptyset(&handler.sa_mask);
    ::sigaction(signal, &handler, nullptr);
  }
}

}  // namespace

void RemoveOnInterrupt(const std::string& path) {
  static const bool handled = (HandleInterrupts(), true);
  (void)handled;
  hasPendingTemp = 0;
  if (path.empty() || path.size() >= sizeof pendingTemp) return;
  std::memcpy(pendingTemp, path.c_str(), path.size() + 1);
  hasPendingTemp = 1;
}

std::optional<fs::path> UserDataFolder() {
  // A relative XDG_DATA_HOME is invalid and to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) return fs::path(xdg);
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share";
  return std::nullopt;
}

int SystemCodePageNumber() { return 0; }

std::string CharacterTypeLocale() {
  // The variables that choose the C library's character type, in its order.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return {};
}

}  // namespace vt
