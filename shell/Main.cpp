#include "shell/Main.h"

#include "content/Resources.h"
#include "platform/rtl/Ticks.h"
#include "platform/ui/Application.h"
#include "platform/gdi/Canvas.h"
#include "platform/ui/Cursor.h"
#include "platform/gdi/BmpFile.h"
#include "platform/ui/AnimatedPicture.h"
#include "platform/ui/Image.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/OpenDialog.h"
#include "platform/ui/Screen.h"
#include "puzzle/kyPuzzle.h"
#include "shaped/CaptionRegion.h"
#include "shaped/CaptionText.h"
#include "shaped/FormRegion.h"
#include "shaped/SystemButton.h"
#include "shell/Services.h"
#include "skinbutton/HSSkinBtn.h"
#include "skins/kySkin.h"
#include "skins/kySkinList.h"

#include <algorithm>

namespace {

// Client coordinates of the window's parts. The title strip above the buttons is 56 pixels high.
constexpr int ButtonTop = 56;
constexpr int ButtonWidth = 66;
constexpr int ButtonHeight = 25;
constexpr int ButtonStep = 64;
constexpr int IdleLeft = 80;
constexpr int IdleSize = 160;
constexpr int FirstFreeCursor = 100;

// The outline, in window coordinates (the border is 4 pixels wide): the title strip (0,0)-(328,56)
// and the button row (4,60)-(324,95); below them either the open puzzle's circles or the ellipse
// (86,98)-(243,255) around the idle animation, which lies at window (84,96).
constexpr const char* OutlineHead = "R0,0,328,56\r\nR4,4+56,4+80*4,4+56+35";
constexpr const char* IdleEllipse = "\r\nE6+80,6+92,4+80+160-1,4+92+160-1";
// The outline the window is made with, replaced as soon as the window is created.
constexpr const char* DesignedOutline = "R0,0,446,56\r\nR5,5+56,4+336+105,4+56+29\r\nE6,6+92,4+160-1,4+92+160-1";
// The caption area by which the window is dragged, from the client area's left edge.
constexpr const char* CaptionArea = "RX,0,324,52";

constexpr const char* ChangeSkinHint = "Change skin";

} // namespace

// Counts an animation for as long as it runs. A close request that arrived meanwhile is carried out
// once the outermost animation has returned, through the queue, so the animation's objects are no
// longer in use by then.
class TMainForm::TAnimationScope {
public:
  explicit TAnimationScope(TMainForm& form) : FForm(form) { ++FForm.FAnimations; }
  ~TAnimationScope() {
    if (--FForm.FAnimations == 0 && FForm.FCloseHeld) {
      FForm.FCloseHeld = false;
      PostMessage(FForm.Handle(), WM_CLOSE);
    }
  }
  TAnimationScope(const TAnimationScope&) = delete;
  TAnimationScope& operator=(const TAnimationScope&) = delete;

private:
  TMainForm& FForm;
};

// ---- Construction ----

TMainForm::TMainForm(TComponent* owner, std::string gameFolder) : TForm(owner), FGameFolder(std::move(gameFolder)) {
  BeginLoad();
  SetName("MainForm");
  // Borderless and maximized; the outline cuts the title strip, the buttons and the picture out of it.
  SetBorderStyle(TFormBorderStyle::bsNone);
  SetBorderWidth(4);
  SetCaption("Kel Yorvin");
  SetColor(clBtnFace);
  Constraints().MinWidth = 546;
  Constraints().MinHeight = 43;
  Font().SetName("MS Sans Serif");
  Font().SetHeight(-11);
  SetPosition(TPosition::poDesktopCenter);
  SetShowHint(true);
  SetClientWidth(538);
  SetClientHeight(279);
  SetWindowState(TWindowState::wsMaximized);
  CreateComponents();
  OnCreate = [this](TObject* sender) { FormCreate(sender); };
  OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
  OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
  EndLoad();
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateComponents() {
  Image1 = &MakeImage("Image1");
  Image2 = &MakeImage("Image2");
  Image2->SetVisible(false);

  OpenHSSkinBtn = &MakeButton("OpenHSSkinBtn", 0, "&Open", "Open puzzle", true);
  TangleHSSkinBtn = &MakeButton("TangleHSSkinBtn", 1, "&Start", "Tange the puzzle & start to solve", false);
  ShowHSSkinBtn = &MakeButton("ShowHSSkinBtn", 2, "Sho&w", "Show initial order", false);
  SkinHSSkinBtn = &MakeButton("SkinHSSkinBtn", 3, "S&kin", ChangeSkinHint, false);
  HelpHSSkinBtn = &MakeButton("HelpHSSkinBtn", 4, "&Help", "", true);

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

  // Shown while no puzzle is open.
  IdleAnimation = &MakeComponent<TAnimatedPicture>(this);
  IdleAnimation->SetName("IdleAnimation");
  IdleAnimation->SetParent(this);
  IdleAnimation->SetAutoSize(false);
  IdleAnimation->SetBounds(IdleLeft, TPuzzle::ImageTop, IdleSize, IdleSize);
  IdleAnimation->SetLoop(true);
  IdleAnimation->SetFrameTime(IdleFrameMs);
  for (int i = 0; i < IdleFrameCount; ++i) {
    if (const TResourceData* frame = FindResource(IdleFrameName(i)))
      IdleAnimation->AddFrame(DecodeBmp(frame->Data, frame->Size));
  }
  IdleAnimation->SetVisible(false);

  PuzzleOpenDialog = &MakeComponent<TOpenDialog>(this);
  PuzzleOpenDialog->SetName("PuzzleOpenDialog");
  PuzzleOpenDialog->SetFilter("Kel Yorvin puzzles |*.KYP");
  PuzzleOpenDialog->SetOptions(ofNoChangeDir | ofPathMustExist | ofFileMustExist | ofEnableSizing);

  CreateTitleStrip();
}

void TMainForm::CreateTitleStrip() {
  KelCaptionText = &MakeCaptionText("KelCaptionText", 40, -8, 300, "Kel");
  YorvinCaptionText = &MakeCaptionText("YorvinCaptionText", 100, -4, 3450, "Yorvin");
  VersionCaptionText = &MakeCaptionText("VersionCaptionText", 192, 0, 500, "1.0");
  MinimizeSystemButton = &MakeSystemButton("MinimizeSystemButton", 236, TSysButtonKind::sbMinimize, "Minimize");
  ExitSystemButton = &MakeSystemButton("ExitSystemButton", 276, TSysButtonKind::sbClose, "Close");

  CaptionRegion = &MakeComponent<TCaptionRegion>(this);
  CaptionRegion->SetName("CaptionRegion");
  CaptionRegion->SetRegion(CaptionArea);
  TSysMenuPicture& picture = CaptionRegion->SysMenuPicture();
  if (const TResourceData* glyph = FindResource("SYSMENUGLYPH"))
    picture.SetGlyph(DecodeBmp(glyph->Data, glyph->Size));
  picture.SetWidth(48);
  picture.SetHeight(40);
  picture.SetVisible(true);
  CaptionRegion->OnSizeChanged = [this](TObject* sender, std::string& region) {
    CaptionRegionSizeChanged(sender, region);
  };

  FormRegion = &MakeComponent<TFormRegion>(this);
  FormRegion->SetName("FormRegion");
  FormRegion->SetDrawOnDesigning(false);
  FormRegion->SetRegion(DesignedOutline);
}

TCaptionText& TMainForm::MakeCaptionText(const std::string& name, int left, int top, int angle,
                                         const std::string& caption) {
  TCaptionText& text = MakeComponent<TCaptionText>(this);
  text.SetName(name);
  text.SetParent(this);
  text.SetBounds(left, top, text.Width(), text.Height());
  TFont font;
  font.SetName("Times New Roman");
  font.SetStyle(fsBold);
  font.SetHeight(-29);
  text.SetFont(font);
  text.SetAngle(angle);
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
  button.SetBounds(left, 4, 40, 40);
  return button;
}

TImage& TMainForm::MakeImage(const std::string& name) {
  TImage& image = MakeComponent<TImage>(this);
  image.SetName(name);
  image.SetParent(this);
  image.SetAutoSize(true);
  image.SetBounds(TPuzzle::ImageLeft, TPuzzle::ImageTop, 0, 0);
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
  button.SetFont(font);
  return button;
}

void TMainForm::FormCreate(TObject*) {
  // The picture and the buttons cover what the window shows; invalidating it need not erase first.
  SetControlStyle(ControlStyle() | csOpaque);
  for (THSSkinBtn* button : {OpenHSSkinBtn, SkinHSSkinBtn, TangleHSSkinBtn, ShowHSSkinBtn, HelpHSSkinBtn})
    button->ButtonSkin().SetSkinBitmap(FGameFolder + ButtonSkinFile);
  FBackColor = clBlack;
  GoIdle();
  LoadTurnCursor();
  OpenSounds();
  FSkinList = std::make_unique<TSkinList>(FGameFolder);
}

void TMainForm::LoadTurnCursor() {
  int number = FirstFreeCursor;
  while (Screen->Cursors(number) != Screen->Cursors(crDefault))
    ++number;
  const TAnimatedCursorResource* resource = FindAnimatedCursor("TURNANI");
  if (!resource)
    return;
  std::vector<TCursorFrame> frames;
  for (int i = 0; i < resource->FrameCount; ++i) {
    const TRgbaPicture& picture = resource->Frames[i];
    TCursorFrame frame;
    frame.Image = TBitmap(picture.Width, picture.Height, TPixelFormat::pf32bit);
    for (int row = 0; row < picture.Height; ++row)
      std::copy_n(picture.Bgra + std::size_t(row) * picture.Width * 4, picture.Width * 4, frame.Image.ScanLine(row));
    frame.HotSpot = {resource->HotSpotX, resource->HotSpotY};
    // Jiffies are sixtieths of a second.
    frame.Duration = static_cast<uint32_t>(resource->Jiffies[i] * 1000 / 60);
    frames.push_back(std::move(frame));
  }
  Screen->SetCursors(number, CreateAnimatedCursor(std::move(frames)));
  FTurnCursor = number;
}

void TMainForm::OpenSounds() {
  const std::string folder = FGameFolder + SoundFolder;
  SafeOpenSound(bDownMediaPlayer, folder + "bDown.wav");
  SafeOpenSound(bUpMediaPlayer, folder + "bUp.wav");
  SafeOpenSound(SelectMediaPlayer, folder + "Select.wav");
  SafeOpenSound(TurnMediaPlayer, folder + "Turn.wav");
  SafeOpenSound(ApplauseMediaPlayer, folder + "Applause.wav");
  SafeOpenSound(DrumMediaPlayer, folder + "Drum.wav");
}

void TMainForm::FormDestroy(TObject*) {
  FSkinList.reset();
  FPuzzle.reset();
  FSkin.reset();
}

// ---- Commands ----

void TMainForm::OpenActionExecute(TObject*) {
  if (Animating())
    return;
  PuzzleOpenDialog->SetInitialDir(FGameFolder + PuzzlesFolder);
  if (PuzzleOpenDialog->Execute())
    LoadPuzzle(PuzzleOpenDialog->FileName());
}

void TMainForm::LoadPuzzle(const std::string& fileName) {
  FShowingInitial = false;
  FPuzzle.reset();
  FPuzzle = std::make_unique<TPuzzle>(*Image1, *Image2);
  FPuzzle->SetHost(this);
  FPuzzle->SetBackColor(FBackColor);
  // A puzzle that fails to read part-way is never drawn, tangled, turned or re-skinned: the window
  // goes idle and the error box shows the run time's text.
  IdleOnFailure([&] { FPuzzle->LoadFromFile(fileName); });

  bool scanned = false;
  if (!FSkinList->IsFor(FPuzzle->Base()) || FSkinList->Count() == 0) {
    IdleOnFailure([&] { FSkinList->Scan(FPuzzle->Base()); });
    scanned = true;
  }
  // The skin of the previous puzzle of this base stays; after a failure there may be none.
  if (scanned || !FSkin)
    LoadUsableSkin();
  if (!FSkin) {
    // The new puzzle has no circles laid out yet: the window keeps only its title strip and buttons.
    UpdateRegion();
    DropPuzzle();
    ShowInfo("Sorry, you have no installed skins for this puzzle.");
    return;
  }
  IdleOnFailure([&] { ApplySkin(); });
  UpdateSkinButton();
  TangleHSSkinBtn->SetEnabled(true);
  ShowHSSkinBtn->SetEnabled(false);
  SetPuzzleCursor(crDefault);
}

void TMainForm::LoadUsableSkin() {
  FSkin.reset();
  while (FSkinList->Count() > 0) {
    try {
      FSkin = ReadCurrentSkin();
      return;
    } catch (const Exception&) {
      FSkinList->DropCurrent();
      FSkinList->Next(); // the skin after the one that failed
      HandleApplicationException(std::current_exception());
    }
  }
}

std::unique_ptr<TSkin> TMainForm::ReadCurrentSkin() const {
  auto skin = std::make_unique<TSkin>();
  skin->SetBase(FPuzzle->Base());
  const std::string& folder = FSkinList->CurrentFolder();
  skin->LoadFromTextFile(folder + "Skin.txt");
  skin->LoadPictures(folder);
  return skin;
}

void TMainForm::ApplySkin() {
  FPuzzle->SetSkin(FSkin.get());
  FPuzzle->Layout();
  UpdateRegion();
  FPuzzle->Redraw();
}

void TMainForm::UpdateSkinButton() {
  SkinHSSkinBtn->SetEnabled(FSkinList->Count() > 1);
  SkinHSSkinBtn->SetHint(std::string(ChangeSkinHint) + ". " + std::to_string(FSkinList->Count()) +
                         " skin(s) are installed for this puzzle");
}

void TMainForm::SkinHSSkinBtnClick(TObject*) {
  if (Animating() || !FPuzzle || FSkinList->Count() == 0)
    return;
  FSkinList->Next();
  std::unique_ptr<TSkin> previous = std::move(FSkin);
  try {
    FSkin = ReadCurrentSkin();
    ApplySkin();
  } catch (const Exception&) {
    // The game goes on with the skin it had, its tangle, colours and selection kept. The skin that
    // failed (to read, or to lay this puzzle out) is reported once, by the error box, and left out
    // of the list, which makes the skin on show current again.
    FSkinList->DropCurrent();
    UpdateSkinButton();
    FSkin = std::move(previous);
    IdleOnFailure([&] { ApplySkin(); });
    throw;
  }
}

void TMainForm::HelpSystemButtonClick(TObject*) {
  if (Animating())
    return;
  ShowAbout();
}

void TMainForm::TangleActionExecute(TObject*) {
  if (Animating() || !FPuzzle || FPuzzle->Tangled() || !FPuzzle->CheckPlayable())
    return;
  {
    TAnimationScope animation(*this);
    SafePlaySound(DrumMediaPlayer);
    FPuzzle->Tangle();
  }
  TangleHSSkinBtn->SetEnabled(false);
  ShowHSSkinBtn->SetEnabled(true);
}

void TMainForm::OpenHSSkinBtnMouseDown(TObject*, TMouseButton button, TShiftState, int, int) {
  if (button == TMouseButton::mbLeft)
    SafePlaySound(bDownMediaPlayer);
}

void TMainForm::OpenHSSkinBtnMouseUp(TObject*, TMouseButton button, TShiftState, int, int) {
  if (button == TMouseButton::mbLeft)
    SafePlaySound(bUpMediaPlayer);
}

void TMainForm::ShowHSSkinBtnMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
  OpenHSSkinBtnMouseDown(sender, button, shift, x, y);
  if (button != TMouseButton::mbLeft || Animating() || !FPuzzle || FShowingInitial)
    return;
  FPuzzle->ShowInitial();
  FShowingInitial = true;
}

void TMainForm::ShowHSSkinBtnMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
  OpenHSSkinBtnMouseUp(sender, button, shift, x, y);
  // Only a press that showed the initial order puts the current order back: the saved colours of a
  // press refused during an animation are not the game's.
  if (button != TMouseButton::mbLeft || !FShowingInitial || !FPuzzle)
    return;
  FShowingInitial = false;
  FPuzzle->RestoreColors();
}

void TMainForm::Image2MouseDown(TObject*, TMouseButton button, TShiftState, int, int) {
  // A turn refused while another animation runs: inside the celebration the puzzle is still tangled
  // and a circle still selected, and a turn there would undo the solution it celebrates.
  if (!FPuzzle || Animating() || FShowingInitial)
    return;
  TTurnDirection direction;
  if (button == TMouseButton::mbRight)
    direction = TTurnDirection::Clockwise;
  else if (button == TMouseButton::mbLeft)
    direction = TTurnDirection::Anticlockwise;
  else
    return;
  TAnimationScope animation(*this);
  FPuzzle->Turn(direction);
}

void TMainForm::Image2MouseMove(TObject*, TShiftState, int x, int y) {
  if (FPuzzle)
    FPuzzle->PointerMoved(x, y);
}

void TMainForm::SetPuzzleCursor(int cursor) {
  Image1->SetCursor(cursor);
  Image2->SetCursor(cursor);
  // The pointer takes its new shape at once when it is over the picture, not at the next move.
  TControl* under = FindControlAtScreen(GetCursorPos());
  if (under == Image1 || under == Image2)
    ::SetCursor(Screen->Cursors(cursor));
}

void TMainForm::SystemCommandFilter(TMessage& message) {
  if ((message.WParam & 0xFFF0) == SC_CONTEXTHELP)
    return;
  TForm::WndProc(message);
}

void TMainForm::WndProc(TMessage& message) {
  if (message.Msg == WM_SYSCOMMAND)
    SystemCommandFilter(message);
  else
    TForm::WndProc(message);
}

void TMainForm::FormCloseQuery(TObject*, bool& canClose) {
  if (!Animating())
    return;
  FCloseHeld = true;
  canClose = false;
}

void TMainForm::Paint() {
  const TRect client = ClientRect();
  const int split = TPuzzle::ImageTop;
  // The window hook has painted the caption area already; the rest of the strip takes the window's
  // colour.
  TRegion strip = TRegion::Rect(client.Left, client.Top, client.Right, split);
  if (CaptionRegion && CaptionRegion->RegionHandle()) {
    TRegion caption = CaptionRegion->RegionHandle()->Clone();
    const TPoint offset = CaptionRegion->WindowOffset();
    caption.Offset(offset.X, offset.Y);
    strip.CombineWith(caption, TCombineMode::Diff);
  }
  Canvas().FillRgn(strip, Color());
  Canvas().FillRect({client.Left, split, client.Right, client.Bottom}, FBackColor);
  TForm::Paint();
}

// ---- States ----

template <class Step>
void TMainForm::IdleOnFailure(Step step) {
  try {
    step();
  } catch (...) {
    GoIdle();
    throw;
  }
}

void TMainForm::GoIdle() {
  DropPuzzle();
  UpdateRegion();
}

void TMainForm::DropPuzzle() {
  FShowingInitial = false;
  FPuzzle.reset();
  FSkin.reset();
  Image1->SetVisible(false);
  Image2->SetVisible(false);
  SkinHSSkinBtn->SetEnabled(false);
  SkinHSSkinBtn->SetHint(ChangeSkinHint);
  TangleHSSkinBtn->SetEnabled(false);
  ShowHSSkinBtn->SetEnabled(false);
}

// ---- The outline ----

void TMainForm::UpdateRegion() {
  // Each assignment rebuilds and applies the outline: the head alone shows for an instant.
  FormRegion->SetRegion(OutlineHead);
  if (FPuzzle) {
    IdleAnimation->Stop();
    IdleAnimation->SetVisible(false);
    FormRegion->SetRegion(FormRegion->Region() + FPuzzle->RegionFragment());
  } else {
    FormRegion->SetRegion(FormRegion->Region() + IdleEllipse);
    IdleAnimation->SetVisible(true);
    IdleAnimation->Start();
  }
}

void TMainForm::CaptionRegionSizeChanged(TObject*, std::string&) {
  // Maximized by the next message rather than from inside this size change: the form takes its
  // window state from each size message as it reaches it, so a maximize nested here would be undone
  // by the restoring message that is still on its way to the form.
  if (WindowState() == TWindowState::wsNormal && HandleAllocated())
    PostMessage(Handle(), WM_SYSCOMMAND, SC_MAXIMIZE);
}

// ---- Waiting, sounds and windows for the puzzle ----

void TMainForm::WaitUntil(uint32_t deadline) {
  // Sleeps in the message loop's wait until the next message or the deadline; never spins. It goes
  // on waiting after the application was told to end, since the animation that waits still runs.
  while (!TickReached(GetTickCount(), deadline)) {
    try {
      if (!ProcessNextMessage())
        WaitMessage(deadline);
    } catch (...) {
      Application->HandleException(std::current_exception());
    }
  }
}

TMediaPlayer& TMainForm::PlayerOf(TPuzzleSound sound) {
  switch (sound) {
  case TPuzzleSound::Select:
    return SelectMediaPlayer;
  case TPuzzleSound::Turn:
    return TurnMediaPlayer;
  case TPuzzleSound::Applause:
    return ApplauseMediaPlayer;
  case TPuzzleSound::Drum:
    break;
  }
  return DrumMediaPlayer;
}

void TMainForm::PlaySound(TPuzzleSound sound) { SafePlaySound(PlayerOf(sound)); }
bool TMainForm::SoundPlaying(TPuzzleSound sound) { return PlayerOf(sound).IsPlaying(); }
uint32_t TMainForm::SoundPosition(TPuzzleSound sound) { return PlayerOf(sound).Position(); }
uint32_t TMainForm::SoundLength(TPuzzleSound sound) { return PlayerOf(sound).Length(); }

void TMainForm::ShowPointer(bool show) { ::ShowCursor(show); }

void TMainForm::ShowInfo(const std::string& text) { ::ShowInfo(text); }

void TMainForm::ShowAbout() {
  if (FAboutForm)
    FAboutForm->ShowModal();
}

void TMainForm::ShowCongratulation() {
  if (FMsgForm)
    FMsgForm->Show();
}

void TMainForm::HideCongratulation() {
  if (FMsgForm)
    FMsgForm->Hide();
}

void TMainForm::GameSolved() {
  TangleHSSkinBtn->SetEnabled(true);
  ShowHSSkinBtn->SetEnabled(false);
}
