#pragma once
// A fresh folder for one test's files, removed with everything in it when the test ends.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TTempDir {
public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // The folder as the game writes folders: with a trailing separator.
  std::string Folder() const { return FPath.string() + "/"; }
  // Writes a file below the folder (creating its parent folders) and returns its full path.
  std::string Write(const std::string& relativeName, const std::string& contents) const;
  std::string Write(const std::string& relativeName, const std::vector<uint8_t>& contents) const;

private:
  std::filesystem::path FPath;
};
