/*
 * Lays a loaded puzzle out with a skin and renders it into a picture it owns, together with the
 * outline fragment.
 */
#include "tools/PuzzleRender.h"

#include "platform/rtl/Exceptions.h"
#include "puzzle/kyPuzzleSurface.h"
#include "shell/MainLayout.h"
#include "skins/kySkin.h"

void LayOutWithSkin(TPuzzle& puzzle, TSkin& skin, const std::string& skinFolder) {
  // The base is set before the description is read, because the skin is read for that base.
  skin.SetBase(puzzle.Base());
  skin.LoadFromTextFile(skinFolder + "Skin.txt");
  if (!skin.Valid())
    throw Exception("The skin description in " + skinFolder + " has version " +
                    std::to_string(skin.Version()) + "; only version 1 is accepted.");
  skin.LoadPictures(skinFolder);
  puzzle.SetSkin(&skin);
  puzzle.Layout();
}

TRendering RenderPuzzle(const std::string& puzzleFile, const std::string& skinFolder,
                        const std::vector<TTurn>& turns, const std::optional<TRenderFrame>& frame,
                        bool marks) {
  TBitmapSurface image1, image2;
  TPuzzle puzzle(image1, image2);
  // The outline fragment in the main window's coordinates, as the game builds it.
  puzzle.SetRegionOrigin(PictureRegionOrigin);
  puzzle.LoadFromFile(puzzleFile);
  TSkin skin;
  LayOutWithSkin(puzzle, skin, skinFolder);
  puzzle.SetMarks(marks);

  for (const TTurn& turn : turns)
    puzzle.Permute(turn.Circle, turn.Direction);
  puzzle.Redraw();
  if (frame) {
    // The frame is drawn onto a copy of the full redraw in the back image, and the flip brings it
    // to the front, which is the image captured below.
    puzzle.CopyFrontToBack();
    puzzle.DrawCircle(frame->Circle, frame->Frame, frame->SlotTable, -1);
    puzzle.Flip();
  }

  // The front picture is cloned because image1 and image2 go out of scope on return.
  TRendering rendering{puzzle.Image(puzzle.FrontImage())->Picture().Clone(), puzzle.RegionFragment()};
  // The puzzle refers to the skin; let it go before the skin does.
  puzzle.SetSkin(nullptr);
  return rendering;
}
