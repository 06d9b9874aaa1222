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
  // Entries that are no regular files, as an unpacked archive can leave them; each returns its full
  // path. A named pipe blocks a reader that opens it plainly until a writer comes.
  std::string MakePipe(const std::string& relativeName) const;
  std::string MakeSocket(const std::string& relativeName) const;
  // Writes contents and then makes the file size bytes long without storing the rest (a sparse file).
  std::string WriteSparse(const std::string& relativeName, const std::vector<uint8_t>& contents,
                          uint64_t size) const;

private:
  std::filesystem::path FPath;
};

// Ends the test process with SIGALRM when it is still running after the given seconds, so that a read
// that blocks fails the test instead of hanging the suite.
class TTimeLimit {
public:
  explicit TTimeLimit(unsigned seconds);
  ~TTimeLimit();
  TTimeLimit(const TTimeLimit&) = delete;
  TTimeLimit& operator=(const TTimeLimit&) = delete;
};
