// kyicongen FOLDER: the program's icon as PNG files for the desktop's icon theme, painted by the
// same code as the icon built into the program: FOLDER/<N>x<N>/apps/kelyorvin.png for each size.
#include "content/BuiltinPictures.h"
#include "content/PngFile.h"

#include <exception>
#include <filesystem>
#include <iostream>

namespace {

constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kyicongen FOLDER\n";
    return 2;
  }
  try {
    for (int size : IconSizes) {
      const std::string side = std::to_string(size);
      const std::filesystem::path folder = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
      std::filesystem::create_directories(folder);
      const TSoftCanvas icon = PaintIcon(size);
      WritePngFile((folder / "kelyorvin.png").string(), icon.Width(), icon.Height(), icon.ToBgra());
    }
  } catch (const std::exception& e) {
    std::cerr << "kyicongen: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
