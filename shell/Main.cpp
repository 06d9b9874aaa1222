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
// The window's own width of the title strip and button row, border included.
constexpr int HeadWidth = 328;
constexpr int FirstFreeCursor = 100;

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
  // Until the window cuts its own outline it keeps the desktop's frame, so that players can move
  // and close it.
  SetBorderStyle(TFormBorderStyle::bsSingle);
  SetBorderIcons(biSystemMenu | biMinimize);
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
  if (FSkinList->Count() == 0) {
    GoIdle();
    ShowInfo("Sorry, you have no installed skins for this puzzle.");
    return;
  }
  // The skin of the previous puzzle of this base stays; after a failure there may be none.
  IdleOnFailure([&] {
    if (scanned || !FSkin)
      LoadCurrentSkin();
    ApplySkin();
  });
  SkinHSSkinBtn->SetEnabled(FSkinList->Count() > 1);
  SkinHSSkinBtn->SetHint(std::string(ChangeSkinHint) + ". " + std::to_string(FSkinList->Count()) +
                         " skin(s) are installed for this puzzle");
  TangleHSSkinBtn->SetEnabled(true);
  ShowHSSkinBtn->SetEnabled(false);
  SetPuzzleCursor(crDefault);
}

void TMainForm::LoadCurrentSkin() {
  FSkin.reset();
  auto skin = std::make_unique<TSkin>();
  skin->SetBase(FPuzzle->Base());
  const std::string& folder = FSkinList->CurrentFolder();
  skin->LoadFromTextFile(folder + "Skin.txt");
  skin->LoadPictures(folder);
  FSkin = std::move(skin);
}

void TMainForm::ApplySkin() {
  FPuzzle->SetSkin(FSkin.get());
  FPuzzle->Layout();
  IdleAnimation->Stop();
  IdleAnimation->SetVisible(false);
  FitWindow();
  FPuzzle->Redraw();
}

void TMainForm::SkinHSSkinBtnClick(TObject*) {
  if (Animating() || !FPuzzle || FSkinList->Count() == 0)
    return;
  FSkinList->Next();
  IdleOnFailure([&] {
    LoadCurrentSkin();
    ApplySkin();
  });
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
  Canvas().FillRect({client.Left, client.Top, client.Right, split}, Color());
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
  FShowingInitial = false;
  FPuzzle.reset();
  FSkin.reset();
  Image1->SetVisible(false);
  Image2->SetVisible(false);
  SkinHSSkinBtn->SetEnabled(false);
  SkinHSSkinBtn->SetHint(ChangeSkinHint);
  TangleHSSkinBtn->SetEnabled(false);
  ShowHSSkinBtn->SetEnabled(false);
  IdleAnimation->SetVisible(true);
  IdleAnimation->Start();
  FitWindow();
}

void TMainForm::FitWindow() {
  const int border = BorderWidth();
  TSize content{IdleLeft + IdleSize, IdleSize};
  if (FPuzzle && FPuzzle->Loaded() && FSkin)
    content = FPuzzle->PictureSize();
  const int width = std::max(HeadWidth, content.Width + 2 * border);
  const int height = TPuzzle::ImageTop + content.Height + 2 * border;
  // Keep the window on the screen when it grows.
  const TRect work = Screen->WorkAreaRect();
  const int left = std::clamp(Left(), work.Left, std::max(work.Left, work.Right - width));
  const int top = std::clamp(Top(), work.Top, std::max(work.Top, work.Bottom - height));
  SetBounds(left, top, width, height);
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
