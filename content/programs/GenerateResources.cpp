// kyresgen OUT.cpp: writes the source of the built-in pictures.
#include "content/ResourceSource.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kyresgen OUT.cpp\n";
    return 2;
  }
  try {
    std::filesystem::path out = argv[1];
    // A bare file name has no parent path, so a folder is created only when one is named.
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
    std::string text = ResourceSourceText();
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << text;
    // Checked after the write, so a file that failed to open and a write that failed both end with
    // exit status 1.
    if (!file) throw std::runtime_error("cannot write " + out.string());
  } catch (const std::exception& e) {
    std::cerr << "kyresgen: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
