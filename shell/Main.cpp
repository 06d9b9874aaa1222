/*
 * Builds the main window and its parts: the constructor makes a borderless, maximized form, has
 * CreateComponents make the two puzzle images, the five buttons, the idle animation, the open
 * dialog, the title strip, the game play and the sound timer, and only then sets the form's event
 * handlers. FormCreate runs after that through OnCreate. It gives the buttons their skin bitmap,
 * puts the window in the idle state and installs the input observer. It also sets the icon and the
 * turn cursor, starts the sound timer and builds the skin list. The six sounds open at most once,
 * either on the timer's first tick or earlier through SoundOf, with FSoundsOpened as the guard.
 * FormDestroy releases the skin list, the puzzle and the skin, in that order.
 */
#include "shell/Main.h"

#include "platform/gdi/BmpFile.h"
#include "platform/gdi/Canvas.h"
#include "platform/rtl/Ticks.h"
#include "platform/rtl/Translation.h"
#include "platform/ui/AnimatedPicture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DrawText.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/OpenDialog.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Timer.h"
#include "puzzle/kyPuzzle.h"
#include "resources/Resources.h"
#include "shaped/CaptionRegion.h"
#include "shaped/CaptionText.h"
#include "shaped/FormRegion.h"
#include "shaped/SystemButton.h"
#include "shell/GamePlay.h"
#include "shell/KeyMap.h"
#include "shell/MainLayout.h"
#include "shell/PuzzleImage.h"
#include "shell/Services.h"
#include "shell/TurnCounterPanel.h"
#include "shell/Version.h"
#include "skinbutton/HSSkinBtn.h"
#include "skins/kySkin.h"
#include "skins/kySkinList.h"

#include <algorithm>

namespace {

// The turn pointer takes the first free screen cursor number from here on.
constexpr int FirstFreeCursor = 100;

// A built-in picture with opacity as a 32-bit bitmap.
TBitmap PictureBitmap(const TRgbaPicture& picture) {
  // The picture is copied row by row through ScanLine. Source row r starts at byte r * Width * 4,
  // so row 3 of a 16-pixel-wide picture starts at byte 192 and its 64 bytes are copied.
  TBitmap bitmap(picture.Width, picture.Height, TPixelFormat::pf32bit);
  for (int row = 0; row < picture.Height; ++row)
    std::copy_n(picture.Bgra + std::size_t(row) * picture.Width * 4, picture.Width * 4, bitmap.ScanLine(row));
  return bitmap;
}

} // namespace

// ---- Construction ----

TMainForm::TMainForm(TComponent* owner, std::string gameFolder, std::string playerFolder)
    : TForm(owner), FGameFolder(std::move(gameFolder)), FPlayerFolder(std::move(playerFolder)) {
  BeginLoad();
  SetName("MainForm");
  // Borderless and maximized; the outline cuts the title strip, the buttons and the picture out of it.
  SetBorderStyle(TFormBorderStyle::bsNone);
  SetBorderWidth(WindowBorderWidth);
  SetCaption("Kel Yorvin");
  SetColor(clBtnFace);
  Constraints().MinWidth = MinimumWindowSize.Width;
  Constraints().MinHeight = MinimumWindowSize.Height;
  Font().SetName("MS Sans Serif");
  Font().SetHeight(-11);
  SetPosition(TPosition::poDesktopCenter);
  SetShowHint(true);
  SetClientWidth(DesignClientSize.Width);
  SetClientHeight(DesignClientSize.Height);
  SetWindowState(TWindowState::wsMaximized);
  CreateComponents();
  // The handlers are set after CreateComponents because FormCreate uses the buttons, the sound
  // timer and the game play that it makes.
  OnCreate = [this](TObject* sender) { FormCreate(sender); };
  OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
  OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
  OnKeyDown = [this](TObject* sender, WPARAM& key, TShiftState shift) { KeyDownHandler(sender, key, shift); };
  OnKeyPress = [this](TObject* sender, char& key) { KeyPressHandler(sender, key); };
  OnKeyUp = [this](TObject* sender, WPARAM& key, TShiftState shift) { KeyUpHandler(sender, key, shift); };
  // A window that loses the keyboard never gets the key-up of a letter that holds Show down, so
  // deactivating it lets Show go.
  OnDeactivate = [this](TObject*) { ReleaseShowKey(); };
  EndLoad();
}

TMainForm::~TMainForm() {
  // The observer that FormCreate installs captures this; clearing it stops input from reaching a
  // window that is being destroyed.
  SetInputObserver({});
}

void TMainForm::CreateComponents() {
  Image1 = &MakeImage("Image1");
  Image2 = &MakeImage("Image2");
  // Both images get the same press and move handlers (MakeImage); only Image1 starts visible.
  Image2->SetVisible(false);

  // Only Open and Help start enabled. Start and Show follow ShowGameButtons, and Skin follows
  // UpdateSkinButton, once a puzzle is open.
  OpenHSSkinBtn = &MakeButton("OpenHSSkinBtn", 0, _("&Open"), _("Open puzzle"), true);
  TangleHSSkinBtn =
      &MakeButton("TangleHSSkinBtn", 1, _("&Start"), _("Tange the puzzle & start to solve"), false);
  ShowHSSkinBtn = &MakeButton("ShowHSSkinBtn", 2, _("Sho&w"), _("Show initial order"), false);
  SkinHSSkinBtn = &MakeButton("SkinHSSkinBtn", 3, _("S&kin"), _(ChangeSkinHint), false);
  HelpHSSkinBtn = &MakeButton("HelpHSSkinBtn", 4, _("&Help"), "", true);

  // WireButtons uses all five button pointers, so it must run after every button has been made.
  WireButtons();

  // Shown while no puzzle is open.
  IdleAnimation = &MakeComponent<TAnimatedPicture>(this);
  IdleAnimation->SetName("IdleAnimation");
  IdleAnimation->SetParent(this);
  IdleAnimation->SetAutoSize(false);
  IdleAnimation->SetBounds(IdleLeft, ImageTop, IdleSize, IdleSize);
  IdleAnimation->SetLoop(true);
  IdleAnimation->SetFrameTime(IdleFrameMs);
  // A frame missing from the resources is skipped, so the animation runs with the frames it has.
  for (int i = 0; i < IdleFrameCount; ++i) {
    if (const TResourceData* frame = FindResource(IdleFrameName(i)))
      IdleAnimation->AddFrame(DecodeBmp(frame->Data, frame->Size));
  }
  IdleAnimation->SetVisible(false);

  PuzzleOpenDialog = &MakeComponent<TOpenDialog>(this);
  PuzzleOpenDialog->SetName("PuzzleOpenDialog");
  PuzzleOpenDialog->SetFilter(std::string(_("Kel Yorvin puzzles")) + " |*.KYP");
  PuzzleOpenDialog->SetOptions(ofNoChangeDir | ofPathMustExist | ofFileMustExist | ofEnableSizing);
  // The player's puzzles are one entry away, and the game's one entry back; the dialog shows a place
  // only while its folder exists, so the game never needs to create the player's folder.
  if (!FPlayerFolder.empty())
    PuzzleOpenDialog->SetPlaces({{_(GamePuzzlesPlace), FGameFolder + PuzzlesFolder},
                                 {_(PlayerPuzzlesPlace), FPlayerFolder + PuzzlesFolder}});

  CreateTitleStrip();
  // The hint uses every button's letter, not only the clickable ones. At this point Start, Show
  // and Skin are disabled, so ButtonLetters(true) would leave their rows out of a hint that is set
  // only once.
  FGamePlay = std::make_unique<TGamePlay>(*this, *this);
  // Every key the game answers, where a player looks for them.
  FGamePlay->CounterPanel().SetHint(KeyListText(ButtonLetters(false)));
  FGamePlay->CounterPanel().SetHintStays(true);

  // The shortest wait: timers come after painting, so this fires once the first picture is shown.
  SoundsTimer = &MakeComponent<TTimer>(this);
  SoundsTimer->SetName("SoundsTimer");
  SoundsTimer->SetEnabled(false);
  SoundsTimer->SetInterval(1);
  SoundsTimer->OnTimer = [this](TObject*) { OpenSounds(); };
}

void TMainForm::WireButtons() {
  // Open, Start, Skin and Help share Open's press handlers, which only play the press and release
  // sounds.
  auto buttonDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    OpenHSSkinBtnMouseDown(s, b, sh, x, y);
  };
  auto buttonUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    OpenHSSkinBtnMouseUp(s, b, sh, x, y);
  };
  for (THSSkinBtn* button : {OpenHSSkinBtn, TangleHSSkinBtn, SkinHSSkinBtn, HelpHSSkinBtn}) {
    button->OnMouseDown = buttonDown;
    button->OnMouseUp = buttonUp;
  }
  // Show has no OnClick: its press performs ShowDown and its release performs ShowUp.
  ShowHSSkinBtn->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    ShowHSSkinBtnMouseDown(s, b, sh, x, y);
  };
  ShowHSSkinBtn->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    ShowHSSkinBtnMouseUp(s, b, sh, x, y);
  };
  OpenHSSkinBtn->OnClick = [this](TObject* s) { OpenActionExecute(s); };
  TangleHSSkinBtn->OnClick = [this](TObject* s) { TangleActionExecute(s); };
  SkinHSSkinBtn->OnClick = [this](TObject* s) { SkinHSSkinBtnClick(s); };
  HelpHSSkinBtn->OnClick = [this](TObject* s) { HelpSystemButtonClick(s); };
}

void TMainForm::CreateTitleStrip() {
  KelCaptionText = &MakeCaptionText("KelCaptionText", KelPlace, "Kel");
  YorvinCaptionText = &MakeCaptionText("YorvinCaptionText", YorvinPlace, "Yorvin");
  VersionCaptionText = &MakeCaptionText("VersionCaptionText", VersionPlace, GameVersion);
  MinimizeSystemButton = &MakeSystemButton("MinimizeSystemButton", MinimizeButtonLeft,
                                           TSysButtonKind::sbMinimize, _("Minimize"));
  ExitSystemButton =
      &MakeSystemButton("ExitSystemButton", CloseButtonLeft, TSysButtonKind::sbClose, _("Close"));

  CaptionRegion = &MakeComponent<TCaptionRegion>(this);
  CaptionRegion->SetName("CaptionRegion");
  CaptionRegion->SetRegion(CaptionArea);
  TSysMenuPicture& picture = CaptionRegion->SysMenuPicture();
  if (const TResourceData* glyph = FindResource("SYSMENUGLYPH"))
    picture.SetGlyph(DecodeBmp(glyph->Data, glyph->Size));
  picture.SetWidth(SysMenuIconSize.Width);
  picture.SetHeight(SysMenuIconSize.Height);
  picture.SetVisible(true);
  // The caption area reports size changes, and the window uses them to stay maximized.
  CaptionRegion->OnSizeChanged = [this](TObject* sender, std::string& region) {
    CaptionRegionSizeChanged(sender, region);
  };

  FormRegion = &MakeComponent<TFormRegion>(this);
  FormRegion->SetName("FormRegion");
  FormRegion->SetDrawOnDesigning(false);
  // The designed outline holds until UpdateRegion sets the outline for the idle or puzzle state.
  FormRegion->SetRegion(DesignedOutline);
}

TCaptionText& TMainForm::MakeCaptionText(const std::string& name, const TTitleWordPlace& place,
                                         const std::string& caption) {
  TCaptionText& text = MakeComponent<TCaptionText>(this);
  text.SetName(name);
  text.SetParent(this);
  // Only the place's left and top are used; the width and height are the text's own before its
  // font and caption are set.
  text.SetBounds(place.Left, place.Top, text.Width(), text.Height());
  TFont font;
  font.SetName("Times New Roman");
  font.SetStyle(fsBold);
  font.SetHeight(-29);
  text.SetFont(font);
  text.SetAngle(place.Angle);
  text.SetCaption(caption);
  return text;
}

TSystemButton& TMainForm::MakeSystemButton(const std::string& name, int left, TSysButtonKind kind,
                                           const std::string& hint) {
  TSystemButton& button = MakeComponent<TSystemButton>(this);
  button.SetName(name);
  button.SetParent(this);
  button.SetKind(kind);
  button.SetHint(hint);
  button.SetCursor(crHandPoint);
  button.SetAutoSize(false);
  button.SetBounds(left, SystemButtonTop, SystemButtonSize, SystemButtonSize);
  return button;
}

TPuzzleImage& TMainForm::MakeImage(const std::string& name) {
  TPuzzleImage& image = MakeComponent<TPuzzleImage>(this);
  image.SetName(name);
  image.SetParent(this);
  image.SetAutoSize(true);
  image.SetBounds(ImageLeft, ImageTop, 0, 0);
  image.OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    Image2MouseDown(s, b, sh, x, y);
  };
  image.OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { Image2MouseMove(s, sh, x, y); };
  return image;
}

THSSkinBtn& TMainForm::MakeButton(const std::string& name, int index, const std::string& caption,
                                  const std::string& hint, bool enabled) {
  THSSkinBtn& button = MakeComponent<THSSkinBtn>(this);
  button.SetName(name);
  button.SetParent(this);
  // The buttons sit side by side, one ButtonStep apart, so the Skin button (index 3) starts at 3 *
  // ButtonStep.
  button.SetBounds(index * ButtonStep, ButtonTop, ButtonWidth, ButtonHeight);
  button.SetCaption(caption);
  button.SetHint(hint);
  button.SetEnabled(enabled);
  button.SetCursor(crHandPoint);
  button.ButtonSkin().SetButtonShape(0);
  TFont font;
  font.SetName("Times New Roman");
  font.SetStyle(fsBold);
  font.SetHeight(-24);
  // The 24-pixel font is measured first, then replaced by the height FittingHeight finds for the
  // caption within the button's width less CaptionInset on each side. The negative sign keeps it a
  // character height, as the first call did.
  font.SetHeight(-FittingHeight(font.LogFont(), caption, ButtonWidth - 2 * CaptionInset));
  button.SetFont(font);
  return button;
}

void TMainForm::FormCreate(TObject*) {
  // The picture and the buttons cover what the window shows; invalidating it need not erase first.
  SetControlStyle(ControlStyle() | csOpaque);
  for (THSSkinBtn* button : {OpenHSSkinBtn, SkinHSSkinBtn, TangleHSSkinBtn, ShowHSSkinBtn, HelpHSSkinBtn})
    button->ButtonSkin().SetSkinBitmap(FGameFolder + ButtonSkinFile);
  FBackColor = clBlack;
  // No puzzle is open yet, so this leaves Start, Show and Skin disabled and gives the outline the
  // idle animation's ellipse.
  GoIdle();
  SetInputObserver([this](HWND top, UINT msg, WPARAM key) { InputArrived(top, msg, key); });
  ShowDesktopIcon();
  LoadTurnCursor();
  // Opening the sound device and decoding six sounds would delay the first picture, which needs
  // none of them.
  SoundsTimer->SetEnabled(true);
  FSkinList = std::make_unique<TSkinList>(FGameFolder, FPlayerFolder);
}

void TMainForm::ShowDesktopIcon() {
  std::vector<TBitmap> sizes;
  // Only the sizes found among the resources are passed on; a missing one is skipped.
  for (const char* name : {"MAINICON16", "MAINICON", "MAINICON48", "MAINICON64"})
    if (const TRgbaPicture* icon = FindIcon(name)) sizes.push_back(PictureBitmap(*icon));
  SetWindowIcon(Handle(), sizes);
}

void TMainForm::LoadTurnCursor() {
  int number = FirstFreeCursor;
  // A number counts as free while the screen gives the default cursor for it, so the search starts
  // at FirstFreeCursor and stops at the first such number.
  while (Screen->Cursors(number) != Screen->Cursors(crDefault))
    ++number;
  const TAnimatedCursorResource* resource = FindAnimatedCursor("TURNANI");
  // Without the resource, FTurnCursor keeps its 0.
  if (!resource) return;
  std::vector<TCursorFrame> frames;
  for (int i = 0; i < resource->FrameCount; ++i) {
    TCursorFrame frame;
    frame.Image = PictureBitmap(resource->Frames[i]);
    frame.HotSpot = {resource->HotSpotX, resource->HotSpotY};
    // Jiffies are sixtieths of a second.
    frame.Duration = static_cast<uint32_t>(resource->Jiffies[i] * 1000 / 60);
    frames.push_back(std::move(frame));
  }
  Screen->SetCursors(number, CreateAnimatedCursor(std::move(frames)));
  FTurnCursor = number;
}

void TMainForm::OpenSounds() {
  // The timer is disabled first so that it fires only once. The flag then stops a second opening
  // when SoundOf has already opened the sounds.
  SoundsTimer->SetEnabled(false);
  if (FSoundsOpened) return;
  FSoundsOpened = true;
  const std::string folder = FGameFolder + SoundFolder;
  SafeOpenSound(bDownMediaPlayer, folder + "bDown.wav");
  SafeOpenSound(bUpMediaPlayer, folder + "bUp.wav");
  SafeOpenSound(SelectMediaPlayer, folder + "Select.wav");
  SafeOpenSound(TurnMediaPlayer, folder + "Turn.wav");
  SafeOpenSound(ApplauseMediaPlayer, folder + "Applause.wav");
  SafeOpenSound(DrumMediaPlayer, folder + "Drum.wav");
}

TMediaPlayer& TMainForm::SoundOf(TMediaPlayer& player) {
  // A button press that comes before the timer's tick still finds its sound opened.
  OpenSounds();
  return player;
}

void TMainForm::FormDestroy(TObject*) {
  // The puzzle is released before the skin: ApplySkin gives the puzzle the skin's raw pointer.
  FSkinList.reset();
  FPuzzle.reset();
  FSkin.reset();
}
