// kypreview GAMEFOLDER OUTFOLDER: pictures of every puzzle with every skin of its base, at rest,
// after a few turns, and in the middle of a turn of circle 1 each way.
#include "content/Preview.h"
#include "platform/gdi/BmpFile.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 3) {
    std::cerr << "usage: kypreview GAMEFOLDER OUTFOLDER\n";
    return 2;
  }
  try {
    fs::path game = argv[1], out = argv[2];
    fs::create_directories(out);
    std::vector<fs::path> puzzles, skins;
    for (const auto& e : fs::directory_iterator(game / "Puzzles"))
      puzzles.push_back(e.path());
    for (const auto& e : fs::directory_iterator(game / "Skins"))
      skins.push_back(e.path());
    // Directory order is unspecified, so both lists are sorted to make the pairings and their
    // output order the same on every run.
    std::sort(puzzles.begin(), puzzles.end());
    std::sort(skins.begin(), skins.end());
    for (const fs::path& file : puzzles) {
      TPreviewPuzzle puzzle = ReadPreviewPuzzle(file.string());
      for (const fs::path& folder : skins) {
        // A skin fits only when its folder's extension is "." plus the puzzle's base number; base
        // 3 takes folders ending in ".3".
        if (folder.extension() != "." + std::to_string(puzzle.BaseNumber))
          continue;
        TPreviewSkin skin = ReadPreviewSkin(folder.string() + "/", puzzle.SlotCount);
        // The picture name joins the puzzle's and the skin's stems with "-", and the four saved
        // pictures add their own suffixes to it.
        std::string name = file.stem().string() + "-" + folder.stem().string();
        TPreviewPicture picture(puzzle, skin);
        picture.Redraw();
        SaveBmpFile(picture.Picture(), (out / (name + ".bmp")).string());
        // Seven turns step through the circles 1, 2, 3 and so on, wrapping at the circle count;
        // turns 0, 3 and 6 pass true, the others false.
        for (int i = 0; i < 7; ++i)
          picture.Permute(static_cast<int>(i % puzzle.Circles.size()) + 1, i % 3 == 0);
        picture.Redraw();
        SaveBmpFile(picture.Picture(), (out / (name + "-turned.bmp")).string());
        for (int d = 0; d < 2; ++d) {
          // Redrawn before each direction, so each saved frame is drawn over the same turned
          // state; d 0 is saved as -cw and d 1 as -acw.
          picture.Redraw();
          // The middle frame of the turn, so a skin with 8 frames shows frame 4.
          picture.DrawTurnFrame(1, d, skin.FrameCount / 2);
          SaveBmpFile(picture.Picture(), (out / (name + (d ? "-acw.bmp" : "-cw.bmp"))).string());
        }
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "kypreview: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
