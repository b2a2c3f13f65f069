/*
 * Starts a program with posix_spawn, standard input read from /dev/null and standard output and
 * error truncated into the two files, then waits for it. It returns its exit status, or -1 when it
 * could not start or did not exit normally.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "ChildProcess.h"

extern char** environ;

namespace vt::test {

int RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& outPath,
               const std::string& errPath) {
  std::vector<std::string> all = args;
  // The program's own name goes first, as argv[0].
  all.insert(all.begin(), program);
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid;
  // posix_spawn, unlike posix_spawnp, searches no PATH, so program must be a path.
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vt::test
