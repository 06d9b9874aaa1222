/*
 * Spawns kytool from KYTOOL_PATH with the given arguments, waits for it, then reads back what it
 * wrote to standard output and standard error from one file in a temporary folder.
 */
#include "ContentRunner.h"

#include "support/TempDir.h"

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

TRunResult RunKytool(const std::vector<std::string>& arguments) {
  TTempDir dir;
  std::string outFile = (dir.Path() / "out.txt").string();
  std::vector<std::string> args{KYTOOL_PATH};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Duplicating 1 onto 2 after the open sends errors to the same file, in the order written.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  TRunResult result;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // Status stays -1 when the spawn fails or the tool ends by a signal.
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(outFile);
  result.Output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return result;
}
