#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gdi/BmpFile.h"
#include "platform/gdi/JpegFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "puzzle/PuzzleFileWriter.h"
#include "puzzle/kyPuzzle.h"
#include "shell/MainLayout.h"
#include "shell/PuzzleImage.h"
#include "skins/SkinFolderWriter.h"
#include "skins/kySkin.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A skin of two frames with 16-pixel cells. Frame 0 is a disc, opaque inside and half opaque on its
// rim; frame 1 an opaque 8 x 8 square in the middle. Labels 11 (left half) and 12 (right half) are
// slots 1 and 2 with slot table 1, and the other way round with slot table 0. Shading is flat (200 in
// frame 0, 100 in frame 1), so the JPEG holds it exactly.
constexpr int Cell = 16;

int DiscOpacity(int x, int y) {
  const double dx = x - 7.5, dy = y - 7.5, d = dx * dx + dy * dy;
  return d < 36 ? 255 : d < 56 ? 128 : 0;
}
int SquareOpacity(int x, int y) {
  return x >= 4 && x < 12 && y >= 4 && y < 12 ? 255 : 0;
}
int Label(int x, int) {
  return x < 8 ? 11 : 12;
}

TBitmap Picture8(const std::function<int(int, int)>& value) {
  TBitmap picture(Cell, Cell, TPixelFormat::pf8bit);
  for (int i = 0; i < 256; ++i)
    picture.Palette().push_back(RGB(i, i, i));
  for (int y = 0; y < Cell; ++y) {
    for (int x = 0; x < Cell; ++x)
      picture.ScanLine(y)[x] = static_cast<uint8_t>(value(x, y));
  }
  return picture;
}

TSkinFixture PictureSkin() {
  TSkinFixture skin;
  skin.FrameCount = 2;
  skin.CellSize = Cell;
  skin.UStepX = Cell;
  skin.UStepY = 0;
  skin.VStepX = 0;
  skin.VStepY = Cell;
  skin.EllipseInset = 0;
  skin.EllipseOutset = 0;
  skin.SlotsTrue = {11, 12};
  skin.SlotsFalse = {12, 11};
  return skin;
}

class PuzzlePictureTest : public testing::Test {
protected:
  PuzzlePictureTest() {
    auto backend = std::make_unique<THeadlessBackend>();
    Desktop = backend.get();
    Session = std::make_unique<TUiSession>(std::move(backend));
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBorderStyle(TFormBorderStyle::bsNone);
    Form->SetColor(RGB(0, 0, 99));
    Form->SetBounds(0, 0, 300, 200);
    // Placed as the main window places its images.
    for (TPuzzleImage** image : {&Image1, &Image2}) {
      *image = &MakeComponent<TPuzzleImage>(Form.get());
      (*image)->SetAutoSize(true);
      (*image)->SetParent(Form.get());
      (*image)->SetBounds(ImageLeft, ImageTop, 0, 0);
    }
    Form->Show();
  }
  ~PuzzlePictureTest() override {
    Puzzle.reset();
    Skin.reset();
    Form.reset();
    Session.reset();
  }

  // Circle i at lattice (U, V) shows positions 2i-1 and 2i in its slots 1 and 2.
  void Load(const std::vector<std::pair<int, int>>& lattice, const std::vector<int>& colours) {
    TRawPuzzle raw;
    raw.SlotCount = 2;
    raw.PositionCount = static_cast<uint8_t>(2 * lattice.size());
    for (std::size_t i = 0; i < lattice.size(); ++i) {
      TRawCircle circle;
      circle.U = static_cast<int8_t>(lattice[i].first);
      circle.V = static_cast<int8_t>(lattice[i].second);
      circle.Slots[1] = static_cast<uint8_t>(2 * i + 1);
      circle.Slots[2] = static_cast<uint8_t>(2 * i + 2);
      circle.Clockwise = circle.Anticlockwise = IdentityTable();
      raw.Circles.push_back(circle);
    }
    for (std::size_t k = 0; k < colours.size(); ++k)
      raw.InitialColors[k + 1] = static_cast<uint8_t>(colours[k]);
    Puzzle = std::make_unique<TPuzzle>(*Image1, *Image2);
    Puzzle->SetRegionOrigin(PictureRegionOrigin);
    Puzzle->LoadFromFile(Dir.Write("Test.KYP", PuzzleFileBytes(raw)));
  }

  void AttachSkin(const TSkinFixture& text = PictureSkin(), bool pictures = true) {
    Dir.Write("Skin/Skin.txt", text.Description());
    if (pictures) {
      const std::string folder = Dir.Folder() + "Skin/";
      SaveJpegFile(Picture8([](int, int) { return 200; }), folder + "Pict00.jpg", 100);
      SaveJpegFile(Picture8([](int, int) { return 100; }), folder + "Pict01.jpg", 100);
      SaveBmpFile(Picture8(DiscOpacity), folder + "Alfa00.bmp");
      SaveBmpFile(Picture8(SquareOpacity), folder + "Alfa01.bmp");
      SaveBmpFile(Picture8(Label), folder + "Beta00.bmp");
      SaveBmpFile(Picture8(Label), folder + "Beta01.bmp");
    }
    Skin = std::make_unique<TSkin>();
    Skin->SetBase(Puzzle->Base());
    Skin->LoadFromTextFile(Dir.Folder() + "Skin/Skin.txt");
    if (pictures) Skin->LoadPictures(Dir.Folder() + "Skin/");
    Puzzle->SetSkin(Skin.get());
  }

  // A pixel of the puzzle picture as the desktop shows it.
  TColor Shown(int x, int y) {
    return Desktop->Snapshot(GetBackendWindow(Form->Handle())).GetPixel(ImageLeft + x, ImageTop + y);
  }

  TTempDir Dir;
  THeadlessBackend* Desktop = nullptr;
  std::unique_ptr<TUiSession> Session;
  std::unique_ptr<TForm> Form;
  TPuzzleImage* Image1 = nullptr;
  TPuzzleImage* Image2 = nullptr;
  std::unique_ptr<TSkin> Skin;
  std::unique_ptr<TPuzzle> Puzzle;
};

TEST_F(PuzzlePictureTest, OneCircleGivesOneEllipseLineInWindowCoordinates) {
  Load({{0, 0}}, {1, 2});
  TSkinFixture text = PictureSkin();
  text.CellSize = 100;
  text.EllipseInset = 2;
  text.EllipseOutset = -2;
  AttachSkin(text, false);
  Puzzle->Layout();
  EXPECT_EQ(Puzzle->RegionFragment(), "\r\nE6,98,102,194");
  EXPECT_EQ(Puzzle->PictureSize(), (TSize{100, 100}));
}

TEST_F(PuzzlePictureTest, LayoutShiftsTheSmallestPositionToZeroAndSizesBothPictures) {
  struct TCase {
    std::vector<std::pair<int, int>> Lattice;
    std::vector<TPoint> Cells;
    TSize Size;
  };
  // Steps of 10 pixels: (1, 2) and (11, 2) stand at (10, 20) and (110, 20).
  const TCase cases[] = {
      {{{1, 2}, {11, 2}}, {{0, 0}, {100, 0}}, {200, 100}},
      {{{-3, -1}, {2, 1}, {-1, 4}}, {{0, 0}, {50, 20}, {20, 50}}, {150, 150}},
  };
  for (const TCase& c : cases) {
    Load(c.Lattice, {});
    TSkinFixture text = PictureSkin();
    text.CellSize = 100;
    text.UStepX = 10;
    text.VStepY = 10;
    AttachSkin(text, false);
    Puzzle->Layout();
    for (std::size_t i = 0; i < c.Cells.size(); ++i) {
      const TCircle& circle = Puzzle->PuzzleFrame().Circle(static_cast<int>(i) + 1);
      EXPECT_EQ((TPoint{circle.Left, circle.Top}), c.Cells[i]) << "circle " << i + 1;
    }
    for (TPuzzleImage* image : {Image1, Image2}) {
      EXPECT_EQ((TSize{image->Picture().Width(), image->Picture().Height()}), c.Size);
      EXPECT_EQ(image->Picture().PixelFormat(), TPixelFormat::pf24bit);
      EXPECT_EQ((TRect{image->Left(), image->Top(), image->Width(), image->Height()}),
                (TRect{ImageLeft, ImageTop, c.Size.Width, c.Size.Height}));
    }
  }
}

TEST_F(PuzzlePictureTest, APuzzleWithoutCirclesIsAnIntegerOverflowAndShowsNoPicture) {
  Load({{0, 0}}, {1, 2});
  AttachSkin();
  Puzzle->Layout();
  Puzzle->Redraw();
  ASSERT_FALSE(Image1->Picture().Empty());

  // The next puzzle has no circles; the pictures of the previous one must not stay.
  Puzzle = std::make_unique<TPuzzle>(*Image1, *Image2);
  TRawPuzzle raw;
  raw.SlotCount = 2;
  Puzzle->LoadFromFile(Dir.Write("Empty.KYP", PuzzleFileBytes(raw)));
  Puzzle->SetSkin(Skin.get());
  try {
    Puzzle->Layout();
    FAIL() << "no overflow";
  } catch (const EIntOverflow& e) {
    EXPECT_STREQ(e.what(), "Integer overflow");
  }
  EXPECT_EQ(Puzzle->RegionFragment(), "");
  EXPECT_TRUE(Image1->Picture().Empty());
  EXPECT_TRUE(Image2->Picture().Empty());
}

// Circles at the lattice's extremes, drawn with long steps both ways, would need pictures of
// gigabytes: the layout is refused before anything is allocated, and nothing earlier stays on show.
TEST_F(PuzzlePictureTest, APictureLargerThanTheReadersAcceptIsRefused) {
  Load({{0, 0}}, {1, 2});
  AttachSkin();
  Puzzle->Layout();
  ASSERT_FALSE(Image1->Picture().Empty());

  Load({{-128, -128}, {127, 127}}, {1, 2, 3, 4});
  TSkinFixture text = PictureSkin();
  text.UStepX = 130;
  text.VStepY = 150;
  AttachSkin(text, false);
  try {
    Puzzle->Layout();
    FAIL() << "laid out";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(),
              "The puzzle's picture would be 33166 x 38266 pixels; a picture holds at most 16777216 pixels.");
  }
  EXPECT_EQ(Puzzle->PictureSize(), (TSize{}));
  EXPECT_EQ(Puzzle->RegionFragment(), "");
  EXPECT_TRUE(Image1->Picture().Empty());
  EXPECT_TRUE(Image2->Picture().Empty());
}

TEST_F(PuzzlePictureTest, RedrawComposesEveryCircleAtRestAndShowsIt) {
  // Circle 1: red and green halves; circle 2: blue and a code that draws nothing.
  Load({{0, 0}, {1, 0}}, {1, 2, 4, 255});
  AttachSkin();
  EXPECT_FALSE(Image2->Visible());
  EXPECT_EQ(Puzzle->BackImage(), 2);
  Puzzle->Layout();
  Puzzle->Redraw();

  EXPECT_EQ(Puzzle->BackImage(), 1);
  EXPECT_TRUE(Image2->Visible());
  EXPECT_FALSE(Image1->Visible());
  for (int i = 1; i <= 2; ++i)
    EXPECT_EQ(Puzzle->PuzzleFrame().Circle(i).LastFrame, 0);

  const TColor black = RGB(0, 0, 0);
  struct TCase {
    int X, Y;
    TColor Colour;
  };
  const TCase cases[] = {
      {7, 7, RGB(200, 0, 0)},
      {8, 7, RGB(0, 200, 0)}, // inside the disc
      {1, 7, RGB(100, 0, 0)},
      {14, 8, RGB(0, 100, 0)}, // on the half-opaque rim: 200 * 128 / 255
      {0, 0, black},
      {15, 15, black}, // outside the disc: the background
      {16 + 7, 7, RGB(0, 0, 200)},
      {16 + 8, 7, black}, // code 255 draws nothing
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Image2->Picture().GetPixel(c.X, c.Y), c.Colour) << c.X << "," << c.Y;
    EXPECT_EQ(Shown(c.X, c.Y), c.Colour) << c.X << "," << c.Y;
  }
}

TEST_F(PuzzlePictureTest, ATurnFrameErasesTheLastFrameAndLeavesTheRestAsItWas) {
  Load({{0, 0}, {1, 0}}, {1, 2, 4, 4});
  AttachSkin();
  Puzzle->Layout();
  Puzzle->Redraw();

  // One frame of a turn: frame 1 (the small square) with slot table 1, over a copy of the picture.
  Puzzle->CopyFrontToBack();
  Puzzle->DrawCircle(1, 1, 1, -1);
  Puzzle->Flip();
  EXPECT_EQ(Puzzle->PuzzleFrame().Circle(1).LastFrame, 1);
  EXPECT_EQ(Shown(2, 7), RGB(0, 0, 0));        // the disc's pixel outside the square is erased
  EXPECT_EQ(Shown(5, 7), RGB(100, 0, 0));      // frame 1's shading in slot 1's colour
  EXPECT_EQ(Shown(16 + 2, 7), RGB(0, 0, 200)); // the other circle is untouched

  // Frame -1 is frame 1 played backwards and reads slot table 0: the halves swap their colours.
  Puzzle->CopyFrontToBack();
  Puzzle->DrawCircle(1, -1, 0, -1);
  Puzzle->Flip();
  EXPECT_EQ(Shown(5, 7), RGB(0, 100, 0));
  EXPECT_EQ(Shown(10, 7), RGB(100, 0, 0));

  // Back at rest: frame -1's square is erased first, then the disc comes back whole.
  Puzzle->CopyFrontToBack();
  Puzzle->DrawCircle(1, 0, 1, -1);
  Puzzle->Flip();
  EXPECT_EQ(Shown(2, 7), RGB(200, 0, 0));
  EXPECT_EQ(Shown(10, 7), RGB(0, 200, 0));
}

TEST_F(PuzzlePictureTest, BadArgumentsAreRangeErrors) {
  Load({{0, 0}}, {1, 2});
  AttachSkin();
  Puzzle->Layout();
  EXPECT_THROW(Puzzle->DrawCircle(2, 0, 1, -1), ERangeError); // no such circle
  EXPECT_THROW(Puzzle->DrawCircle(9, 0, 1, -1), ERangeError);
  EXPECT_THROW(Puzzle->DrawCircle(1, 2, 1, -1), ERangeError); // a frame the skin does not have
  EXPECT_THROW(Puzzle->DrawCircle(1, 128, 1, -1), ERangeError);
  EXPECT_THROW(Puzzle->DrawCircle(1, 0, 2, -1), ERangeError);
  EXPECT_THROW(Puzzle->Image(3), ERangeError);
}

} // namespace
