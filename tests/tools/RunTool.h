#pragma once
// Runs the kytool program with an argument vector and collects what it printed and its exit status.

#include "support/TempDir.h"

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

struct TToolResult {
  int Status = -1;
  std::string Out;
  std::string Err;
  // What it printed to either stream, for messages that may go to either.
  std::string Both() const { return Out + Err; }
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs kytool in folder (the test's own working folder when empty), so relative names are found there.
inline TToolResult RunTool(const std::vector<std::string>& arguments, const std::string& folder = "") {
  TTempDir output;
  const std::string outPath = output.Folder() + "out", errPath = output.Folder() + "err";
  std::vector<std::string> all{KYTOOL_PATH};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : all)
    argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start kytool");
  int status = 0;
  waitpid(pid, &status, 0);

  TToolResult result;
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.Out = ReadText(outPath);
  result.Err = ReadText(errPath);
  return result;
}
