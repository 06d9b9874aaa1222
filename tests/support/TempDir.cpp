#include "support/TempDir.h"

#include <fstream>
#include <stdexcept>
#include <stdlib.h>

TTempDir::TTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kytest-XXXXXX").string();
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a temporary folder");
  FPath = pattern;
}

TTempDir::~TTempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(FPath, ignored);
}

std::string TTempDir::Write(const std::string& relativeName, const std::string& contents) const {
  return Write(relativeName, std::vector<uint8_t>(contents.begin(), contents.end()));
}

std::string TTempDir::Write(const std::string& relativeName, const std::vector<uint8_t>& contents) const {
  const std::filesystem::path full = FPath / relativeName;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary);
  out.write(reinterpret_cast<const char*>(contents.data()), static_cast<std::streamsize>(contents.size()));
  if (!out)
    throw std::runtime_error("cannot write " + full.string());
  return full.string();
}
