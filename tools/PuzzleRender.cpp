#include "tools/PuzzleRender.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "skins/kySkin.h"

TRendering RenderPuzzle(const std::string& puzzleFile, const std::string& skinFolder,
                        const std::vector<TRenderTurn>& turns, const std::optional<TRenderFrame>& frame) {
  TForm form(nullptr);
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  TImage& image1 = MakeComponent<TImage>(&form);
  TImage& image2 = MakeComponent<TImage>(&form);
  for (TImage* image : {&image1, &image2}) {
    image->SetAutoSize(true);
    image->SetParent(&form);
  }

  TPuzzle puzzle(image1, image2);
  puzzle.LoadFromFile(puzzleFile);
  TSkin skin;
  skin.SetBase(puzzle.Base());
  skin.LoadFromTextFile(skinFolder + "Skin.txt");
  if (!skin.Valid())
    throw Exception("The skin description in " + skinFolder + " has version " + std::to_string(skin.Version()) +
                    "; only version 1 is accepted.");
  skin.LoadPictures(skinFolder);
  puzzle.SetSkin(&skin);
  puzzle.Layout();
  const TSize size = puzzle.PictureSize();
  form.SetBounds(0, 0, TPuzzle::ImageLeft + size.Width, TPuzzle::ImageTop + size.Height);
  form.Show();

  for (const TRenderTurn& turn : turns)
    puzzle.Permute(turn.Circle, turn.Direction);
  puzzle.Redraw();
  if (frame) {
    puzzle.CopyFrontToBack();
    puzzle.DrawCircle(frame->Circle, frame->Frame, frame->SlotTable, -1);
    puzzle.Flip();
  }

  TRendering rendering{puzzle.Image(3 - puzzle.BackImage())->Picture().Clone(), puzzle.RegionFragment()};
  // The puzzle refers to the skin; let it go before the skin does.
  puzzle.SetSkin(nullptr);
  return rendering;
}
