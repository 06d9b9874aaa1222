#include "platform/gdi/BmpFile.h"
#include "platform/ui/MessageBox.h"
#include "resources/ResourcePictures.h"
#include "skinbutton/HSSkinBtn.h"
#include "support/TempDir.h"
#include "ui/UiFixture.h"

#include <functional>
#include <set>

namespace {

constexpr TColor FormColour = RGB(0, 0, 99);
constexpr TColor DefaultKey = RGB(192, 192, 192);

// A 24-bit skin whose pixel (x, y) is colour(x, y).
TBitmap SkinPicture(int width, int height, const std::function<TColor(int, int)>& colour) {
  TBitmap skin(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      skin.SetPixel(x, y, colour(x, y));
  }
  return skin;
}

// Every column and every band its own colour: red is the column, green 40 per band.
TColor ColumnAndBand(int x, int y, int bandRows) {
  return RGB(static_cast<uint8_t>(x), static_cast<uint8_t>(40 * (y / bandRows) + 1), 7);
}

class SkinButtonTest : public UiTest {
protected:
  SkinButtonTest() {
    SetPlainMessageDialog([this](const std::string& text) { Messages.push_back(text); });
    SetDefaultButtonSkin(ResourceBitmap("DEFAULT_SKIN"));
    Form = &Application->CreateForm<TRecordingForm>(FormColour);
    Button = &MakeComponent<THSSkinBtn>(Form);
    Button->SetParent(Form);
    Button->SetBounds(10, 10, 66, 25);
    Form->Show();
    Application->ProcessMessages();
  }
  ~SkinButtonTest() override { SetPlainMessageDialog(nullptr); }

  std::string WriteSkin(const std::string& name, const TBitmap& skin) {
    const std::string path = Dir.Folder() + name;
    SaveBmpFile(skin, path);
    return path;
  }
  // A pixel of the button as the screen shows it, in the button's coordinates.
  TColor Shown(int x, int y) {
    Application->ProcessMessages();
    const TPoint p = Button->ClientToScreen({x, y});
    return ScreenPixel(p.X, p.Y);
  }
  void PointAt(int x, int y) {
    const TPoint p = Button->ClientToScreen({x, y});
    Desktop->MoveMouse(p);
    Application->ProcessMessages();
  }

  TTempDir Dir;
  TRecordingForm* Form = nullptr;
  THSSkinBtn* Button = nullptr;
  std::vector<std::string> Messages;
};

TEST_F(SkinButtonTest, TheBuiltInSkinSetsTheHeightAndTheEllipseTheWholeSize) {
  EXPECT_EQ(Button->SourceBitmap().Width(), 62);
  EXPECT_EQ(Button->SourceBitmap().Height(), 100);
  for (int width : {1, 66, 300}) {
    Button->SetBounds(10, 10, width, 3);
    EXPECT_EQ((TSize{Button->Width(), Button->Height()}), (TSize{width, 25}));
  }
  EXPECT_EQ(Button->FaceBitmap().Height(), 100);

  // Setting the shape alone changes nothing; the next bounds change applies it.
  Button->ButtonSkin().SetButtonShape(1);
  EXPECT_EQ((TSize{Button->Width(), Button->Height()}), (TSize{300, 25}));
  Button->SetBounds(10, 10, 5, 5);
  EXPECT_EQ((TSize{Button->Width(), Button->Height()}), (TSize{62, 26}));
}

TEST_F(SkinButtonTest, TheMiddleSliceTilesBetweenTheCaps) {
  Button->ButtonSkin().SetSkinBitmap(
      WriteSkin("Tiles.bmp", SkinPicture(66, 100, [](int x, int y) { return ColumnAndBand(x, y, 25); })));
  ASSERT_TRUE(Messages.empty());
  // S = 22: the left cap is columns 0..21, the middle 22..43, the right cap 44..65.
  for (int width : {66, 100, 30}) {
    Button->SetBounds(10, 10, width, 25);
    ASSERT_EQ(Button->Height(), 25);
    for (int x = 0; x < width; ++x) {
      int source = 22 + x % 22;
      if (x < 22) source = x;
      if (x >= width - 22) source = 44 + x - (width - 22);
      for (int y : {0, 30, 99})
        ASSERT_EQ(Button->FaceBitmap().GetPixel(x, y), ColumnAndBand(source, y, 25))
            << width << ": " << x << "," << y;
    }
  }
  EXPECT_EQ(Shown(20, 3), ColumnAndBand(44 + 20 - 8, 3, 25)); // width 30: the right cap from column 8
}

TEST_F(SkinButtonTest, CornersTakeTheParentsColourWhereTheRulesSaySo) {
  // A skin with the key colour in every band's corners and a grey body.
  const TColor key = RGB(255, 0, 255);
  const std::string path = WriteSkin("Corners.bmp", SkinPicture(66, 100, [&](int x, int y) {
                                       const int row = y % 25;
                                       const bool corner = (x < 3 || x > 62) && (row < 3 || row > 21);
                                       return corner ? key : RGB(90, 90, 90);
                                     }));
  struct TCase {
    std::string Skin;
    int Shape;
    TColor Corner;
  };
  const TCase cases[] = {
      {path, 0, key},        // a file skin keeps its corners on a rectangle
      {path, 2, FormColour}, // and loses them on a rounded button
      {path, 1, FormColour},
      {"", 0, FormColour}, // the built-in skin always takes the parent's colour
  };
  for (const TCase& c : cases) {
    Button->ButtonSkin().SetButtonShape(static_cast<uint8_t>(c.Shape));
    Button->ButtonSkin().SetSkinBitmap(c.Skin);
    const TBitmap& face = Button->FaceBitmap();
    const int fw = face.Width(), fh = face.Height();
    for (TPoint p : {TPoint{0, 0}, TPoint{fw - 1, 0}, TPoint{0, fh / 2}, TPoint{fw - 1, 3 * fh / 4},
                     TPoint{fw - 1, fh - 1}})
      EXPECT_EQ(face.GetPixel(p.X, p.Y), c.Corner)
          << c.Skin << " shape " << c.Shape << " at " << p.X << "," << p.Y;
  }
  // The built-in skin's key colour is gone from its corners, but its face is still there.
  EXPECT_NE(Button->FaceBitmap().GetPixel(Button->Width() / 2, 12), FormColour);
  EXPECT_NE(Button->FaceBitmap().GetPixel(0, 0), DefaultKey);
}

TEST_F(SkinButtonTest, UnusableSkinFilesAreRefusedWithTheMessage) {
  const std::string good =
      WriteSkin("Good.bmp", SkinPicture(66, 100, [](int x, int y) { return ColumnAndBand(x, y, 25); }));
  Button->ButtonSkin().SetSkinBitmap(good);
  const std::string refused[] = {
      WriteSkin("Rows99.bmp", SkinPicture(66, 99, [](int, int) { return clWhite; })),
      WriteSkin("Narrow.bmp", SkinPicture(2, 100, [](int, int) { return clWhite; })),
      Dir.Write("Broken.bmp", std::string("BM not a bitmap")),
      Dir.Folder() + "Missing.bmp",
  };
  for (const std::string& path : refused) {
    Messages.clear();
    Button->ButtonSkin().SetSkinBitmap(path);
    EXPECT_EQ(Messages, (std::vector<std::string>{"Bitmap is not valid skin bitmap"})) << path;
    EXPECT_EQ(Button->ButtonSkin().SkinBitmap(), good);
    EXPECT_EQ(Button->FaceBitmap().GetPixel(30, 0), ColumnAndBand(22 + 30 % 22, 0, 25));
  }
  // An empty name is always accepted and brings the built-in skin back.
  Messages.clear();
  Button->ButtonSkin().SetSkinBitmap("");
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Button->SourceBitmap().Width(), 62);
  EXPECT_EQ(Button->Height(), 25);
}

TEST_F(SkinButtonTest, TheShownBandFollowsEnabledHotAndPressed) {
  // Bands of 8 rows, each a flat colour; no caption.
  const TColor bands[] = {RGB(10, 0, 0), RGB(20, 0, 0), RGB(30, 0, 0), RGB(40, 0, 0)};
  Button->ButtonSkin().SetSkinBitmap(
      WriteSkin("Bands.bmp", SkinPicture(9, 32, [&](int, int y) { return bands[y / 8]; })));
  ASSERT_EQ(Button->Height(), 8);
  const TColor outside = Shown(-1, 3);
  PointAt(-20, -20);
  EXPECT_EQ(Shown(5, 3), bands[0]);

  PointAt(5, 3);
  EXPECT_TRUE(Button->Hot());
  EXPECT_EQ(Shown(5, 3), bands[1]);
  Desktop->Press(TBackendButton::Left);
  Application->ProcessMessages();
  EXPECT_EQ(Shown(5, 3), bands[2]);
  PointAt(-20, -20); // the press is held while the pointer leaves
  EXPECT_TRUE(Button->Pressed());
  EXPECT_EQ(Shown(5, 3), bands[0]);
  PointAt(6, 3);
  EXPECT_EQ(Shown(5, 3), bands[2]);
  Desktop->Release(TBackendButton::Left);
  Application->ProcessMessages();
  EXPECT_FALSE(Button->Pressed());
  EXPECT_EQ(Shown(5, 3), bands[1]);

  // The right button does not press it.
  Desktop->Press(TBackendButton::Right);
  Application->ProcessMessages();
  EXPECT_EQ(Shown(5, 3), bands[1]);
  Desktop->Release(TBackendButton::Right);
  Application->ProcessMessages();

  Button->SetEnabled(false);
  EXPECT_EQ(Shown(5, 3), bands[3]);
  EXPECT_EQ(Shown(-1, 3), outside);
}

// The pixels of the button that differ from a flat face.
std::set<std::pair<int, int>> TextPixels(SkinButtonTest& test, const std::function<TColor(int, int)>& shown,
                                         int width, int height, TColor face, TColor only = clNone) {
  std::set<std::pair<int, int>> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const TColor c = shown(x, y);
      if (c != face && (only == clNone || c == only)) pixels.insert({x, y});
    }
  }
  return pixels;
}

TEST_F(SkinButtonTest, CaptionsUnderlineTheMarkedLetterAndAreEmbossedWhenDisabled) {
  const TColor face = RGB(200, 200, 200);
  Button->ButtonSkin().SetSkinBitmap(
      WriteSkin("Flat.bmp", SkinPicture(30, 160, [&](int, int) { return face; })));
  Button->SetBounds(10, 10, 120, 40);
  Button->Font().SetHeight(-20);
  const int w = Button->Width(), h = Button->Height();
  ASSERT_EQ(h, 40);
  auto snapshot = [&](const std::string& caption, TColor only = clNone) {
    Button->SetCaption(caption);
    Button->Repaint();
    const TBitmap screen = Desktop->SnapshotScreen();
    const TPoint origin = Button->ClientToScreen({0, 0});
    return TextPixels(
        *this, [&](int x, int y) { return screen.GetPixel(origin.X + x, origin.Y + y); }, w, h, face, only);
  };

  const auto plain = snapshot("Open");
  const auto marked = snapshot("&Open");
  ASSERT_FALSE(plain.empty());
  // "&Open" is "Open" plus an underline: a short run of one or two rows below the text, under its
  // first letter only.
  std::set<std::pair<int, int>> underline;
  for (const auto& p : marked) {
    if (!plain.count(p)) underline.insert(p);
  }
  ASSERT_FALSE(underline.empty());
  for (const auto& p : plain)
    EXPECT_TRUE(marked.count(p));
  int textLeft = w, textRight = 0, textBottom = 0, lineLeft = w, lineRight = 0;
  std::set<int> lineRows;
  for (const auto& [x, y] : plain) {
    textLeft = std::min(textLeft, x);
    textRight = std::max(textRight, x);
    textBottom = std::max(textBottom, y);
  }
  for (const auto& [x, y] : underline) {
    lineLeft = std::min(lineLeft, x);
    lineRight = std::max(lineRight, x);
    lineRows.insert(y);
  }
  EXPECT_LE(lineRows.size(), 2u);
  EXPECT_GE(*lineRows.begin(), textBottom - 3);
  // The line starts at the letter's pen position, which lies its side bearing (a pixel or two) before its
  // ink.
  EXPECT_GE(lineLeft, textLeft - 2);
  EXPECT_LT(lineRight - lineLeft, (textRight - textLeft) / 2);

  // Disabled: the shadow copy where the text was, the highlight copy one pixel right and down under it.
  Button->SetEnabled(false);
  const auto shadow = snapshot("&Open", GetSysColor(COLOR_BTNSHADOW));
  const auto highlight = snapshot("&Open", GetSysColor(COLOR_BTNHIGHLIGHT));
  // Glyph edges are smoothed, so only the pixels of exactly those colours are compared: shadow pixels
  // lie on the text, highlight pixels one pixel right and down of it, and never under the shadow.
  ASSERT_FALSE(shadow.empty());
  ASSERT_FALSE(highlight.empty());
  for (const auto& p : shadow)
    EXPECT_TRUE(marked.count(p)) << p.first << "," << p.second;
  for (const auto& [x, y] : highlight) {
    EXPECT_TRUE(marked.count({x - 1, y - 1})) << x << "," << y;
    EXPECT_FALSE(shadow.count({x, y}));
  }
  // The underline has both copies too.
  const auto [lineX, lineY] = *underline.begin();
  EXPECT_TRUE(shadow.count({lineX, lineY}));
  EXPECT_TRUE(highlight.count({lineX + 1, lineY + 1}));
}

} // namespace

namespace {

// Without a replacement the refusal goes to the platform's message box: plain, with one OK button.
TEST_F(SkinButtonTest, TheRefusalIsAPlainMessageBox) {
  SetPlainMessageDialog(nullptr);
  const std::string path = WriteSkin("Rows99.bmp", SkinPicture(66, 99, [](int, int) { return clWhite; }));
  std::string text;
  UINT icon = 1;
  int buttons = 0;
  // The box is modal: look at it while it is open, then close it with Enter.
  Desktop->OnIdle = [&] {
    for (HWND wnd : TopLevelWindows()) {
      if (auto* box = dynamic_cast<TMessageBoxForm*>(FindControl(wnd));
          box != nullptr && IsWindowVisible(wnd)) {
        text = box->Text();
        icon = box->Icon();
        buttons = box->ButtonCount();
      }
    }
    Desktop->KeyDown(0x0D);
    Desktop->KeyUp(0x0D);
  };
  Button->ButtonSkin().SetSkinBitmap(path);
  Desktop->OnIdle = nullptr;
  EXPECT_EQ(text, "Bitmap is not valid skin bitmap");
  EXPECT_EQ(icon, 0u);
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(Button->ButtonSkin().SkinBitmap(), "");
}

} // namespace
