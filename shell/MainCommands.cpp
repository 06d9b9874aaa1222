// The main window's commands: the one Perform that every button, press on the picture and key goes
// through, the actions it carries out (opening a puzzle, changing the skin, tangling, showing the
// initial order, turning), and the states they lead to.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Translation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DrawText.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/MessageViews.h"
#include "platform/ui/OpenDialog.h"
#include "platform/ui/Screen.h"
#include "puzzle/kyPuzzle.h"
#include "shell/GamePlay.h"
#include "shell/KeyMap.h"
#include "shell/Main.h"
#include "shell/MainLayout.h"
#include "shell/PuzzleImage.h"
#include "shell/Services.h"
#include "skinbutton/HSSkinBtn.h"
#include "skins/kySkin.h"
#include "skins/kySkinList.h"

// Runs around every command, any of which may animate the puzzle. Afterwards Start and Show follow
// the state the command left: a scramble starts a game, a turn may end one. A close request that
// arrived meanwhile is carried out once the animation has returned, through the queue, so the
// animation's objects are no longer in use by then.
class TMainForm::TCommandScope {
public:
  explicit TCommandScope(TMainForm& form) : FForm(form) {}
  ~TCommandScope() {
    FForm.ShowGameButtons();
    if (!FForm.FCloseHeld || FForm.Animating()) return;
    FForm.FCloseHeld = false;
    PostMessage(FForm.Handle(), WM_CLOSE);
  }
  TCommandScope(const TCommandScope&) = delete;
  TCommandScope& operator=(const TCommandScope&) = delete;

private:
  TMainForm& FForm;
};

// ---- Commands ----

void TMainForm::Perform(const TGameCommand& command) {
  // Once the player has asked to close, nothing new begins.
  if (FCloseHeld) return;
  // While the game plays its plan, any key or press stops it after the turn that runs, and does
  // nothing else.
  if (FGamePlay->Help().Playing() && command.Kind != TCommandKind::ShowUp) {
    FGamePlay->Help().Cancel();
    return;
  }
  if (!Permitted(command, FPuzzle.get())) return;
  TCommandScope scope(*this);
  switch (command.Kind) {
  case TCommandKind::None:
    break;
  case TCommandKind::Open:
    ChoosePuzzle();
    break;
  case TCommandKind::Start:
    StartGame();
    break;
  case TCommandKind::ShowDown:
    ShowInitialOrder();
    break;
  case TCommandKind::ShowUp:
    ShowGameOrder();
    break;
  case TCommandKind::Skin:
    NextSkin();
    break;
  case TCommandKind::Help:
    ShowAbout();
    break;
  case TCommandKind::Select:
    FGamePlay->SelectCircle(command.Circle);
    break;
  case TCommandKind::SelectNext:
    FGamePlay->SelectNext(1);
    break;
  case TCommandKind::SelectPrevious:
    FGamePlay->SelectNext(-1);
    break;
  case TCommandKind::ClearSelection:
    FGamePlay->ClearSelection();
    break;
  case TCommandKind::Turn:
    FPuzzle->Turn(command.Direction);
    break;
  case TCommandKind::TurnCircle:
    FPuzzle->TurnCircle(command.Circle, command.Direction);
    break;
  case TCommandKind::Undo:
    FGamePlay->Undo();
    break;
  case TCommandKind::Redo:
    FGamePlay->Redo();
    break;
  case TCommandKind::Restart:
    FGamePlay->Restart();
    break;
  case TCommandKind::Hint:
    FGamePlay->Hint();
    break;
  case TCommandKind::PlayHint:
    FGamePlay->PlayHint();
    break;
  case TCommandKind::SolveAll:
    FGamePlay->SolveAll();
    break;
  case TCommandKind::Marks:
    SetMarks(!FMarks);
    break;
  }
}

// ---- What the buttons, the picture and the keys ask ----

void TMainForm::OpenActionExecute(TObject*) {
  Perform(TGameCommand::Make(TCommandKind::Open));
}

void TMainForm::TangleActionExecute(TObject*) {
  Perform(TGameCommand::Make(TCommandKind::Start));
}

void TMainForm::SkinHSSkinBtnClick(TObject*) {
  Perform(TGameCommand::Make(TCommandKind::Skin));
}

void TMainForm::HelpSystemButtonClick(TObject*) {
  Perform(TGameCommand::Make(TCommandKind::Help));
}

void TMainForm::OpenHSSkinBtnMouseDown(TObject*, TMouseButton button, TShiftState, int, int) {
  if (button == TMouseButton::mbLeft) SafePlaySound(SoundOf(bDownMediaPlayer));
}

void TMainForm::OpenHSSkinBtnMouseUp(TObject*, TMouseButton button, TShiftState, int, int) {
  if (button == TMouseButton::mbLeft) SafePlaySound(SoundOf(bUpMediaPlayer));
}

void TMainForm::ShowHSSkinBtnMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x,
                                       int y) {
  OpenHSSkinBtnMouseDown(sender, button, shift, x, y);
  if (button == TMouseButton::mbLeft) Perform(TGameCommand::Make(TCommandKind::ShowDown));
}

void TMainForm::ShowHSSkinBtnMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
  OpenHSSkinBtnMouseUp(sender, button, shift, x, y);
  if (button == TMouseButton::mbLeft) Perform(TGameCommand::Make(TCommandKind::ShowUp));
}

void TMainForm::Image2MouseDown(TObject*, TMouseButton button, TShiftState, int, int) {
  // The right button turns clockwise, the left anticlockwise; the middle one does nothing.
  if (button == TMouseButton::mbRight)
    Perform(TGameCommand::Turn(TTurnDirection::Clockwise));
  else if (button == TMouseButton::mbLeft)
    Perform(TGameCommand::Turn(TTurnDirection::Anticlockwise));
}

void TMainForm::Image2MouseMove(TObject*, TShiftState, int x, int y) {
  // The pointer selects even while a circle turns; the turning circle stays the one it started with.
  if (FPuzzle) FPuzzle->PointerMoved(x, y);
}

void TMainForm::KeyDownHandler(TObject*, WPARAM& key, TShiftState shift) {
  FLastKeyDown = key;
  const TGameCommand command = KeyDownCommand(TKey(key), shift, ButtonLetters(true));
  if (command.Kind == TCommandKind::None) return;
  if (command.Kind == TCommandKind::ShowDown) FShowKey = key;
  key = 0;
  Perform(command);
}

void TMainForm::KeyUpHandler(TObject*, WPARAM& key, TShiftState) {
  if (FShowKey == 0 || key != FShowKey) return;
  key = 0;
  ReleaseShowKey();
}

void TMainForm::ReleaseShowKey() {
  if (FShowKey == 0) return;
  FShowKey = 0;
  Perform(TGameCommand::Make(TCommandKind::ShowUp));
}

TButtonLetters TMainForm::ButtonLetters(bool clickableOnly) const {
  const std::pair<const THSSkinBtn*, TCommandKind> buttons[] = {
      {OpenHSSkinBtn, TCommandKind::Open},     {TangleHSSkinBtn, TCommandKind::Start},
      {ShowHSSkinBtn, TCommandKind::ShowDown}, {SkinHSSkinBtn, TCommandKind::Skin},
      {HelpHSSkinBtn, TCommandKind::Help},
  };
  TButtonLetters letters;
  for (const auto& [button, command] : buttons) {
    // Only a letter a key gives (A to Z, 0 to 9, a Cyrillic letter) can be pressed with Alt.
    const char32_t letter = button ? AcceleratorKey(button->Caption()) : 0;
    const bool typable = (letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9') ||
                         (letter >= 0x400 && letter <= 0x4FF);
    if (typable && (!clickableOnly || (button->Enabled() && button->Visible())))
      letters.push_back({letter, command});
  }
  return letters;
}

// Alt and an underlined letter that is not ASCII (a Cyrillic one) arrive as the character the key
// typed; the ASCII ones came with their key (KeyDownHandler).
void TMainForm::AltLetterTyped(char32_t typed) {
  const TGameCommand command = AltLetterCommand(typed, ButtonLetters(true));
  if (command.Kind == TCommandKind::None) return;
  if (command.Kind == TCommandKind::ShowDown) FShowKey = FLastKeyDown;
  Perform(command);
}

void TMainForm::KeyPressHandler(TObject*, char& key) {
  const TGameCommand command = KeyPressCommand(key);
  if (command.Kind == TCommandKind::None) return;
  key = 0;
  Perform(command);
}

// ---- The commands' actions ----

void TMainForm::ChoosePuzzle() {
  PuzzleOpenDialog->SetInitialDir(FGameFolder + PuzzlesFolder);
  if (PuzzleOpenDialog->Execute()) LoadPuzzle(PuzzleOpenDialog->FileName());
}

void TMainForm::StartGame() {
  if (!FPuzzle->CheckPlayable()) return;
  FGamePlay->GameStarting();
  SafePlaySound(SoundOf(DrumMediaPlayer));
  FPuzzle->Tangle();
  FGamePlay->GameStarted();
}

void TMainForm::ShowInitialOrder() {
  FPuzzle->ShowInitial();
}

void TMainForm::ShowGameOrder() {
  // The release comes whatever became of the press; the puzzle puts the game's colours back only
  // after a press that showed the initial order.
  if (!FPuzzle) return;
  FPuzzle->RestoreColors();
}

void TMainForm::LoadPuzzle(const std::string& fileName) {
  FGamePlay->PuzzleClosing();
  FPuzzle.reset();
  FPuzzle = std::make_unique<TPuzzle>(*Image1, *Image2);
  FPuzzle->SetHost(this);
  FPuzzle->SetEvents(&PuzzleEvents());
  FPuzzle->SetBackColor(FBackColor);
  FPuzzle->SetMarks(FMarks);
  FPuzzle->SetRegionOrigin(PictureRegionOrigin);
  // A puzzle that fails to read part-way is never drawn, tangled, turned or re-skinned: the window
  // goes idle and the error box shows the run time's text.
  IdleOnFailure([&] { FPuzzle->LoadFromFile(fileName); });

  bool scanned = false;
  if (!FSkinList->IsFor(FPuzzle->Base()) || FSkinList->Count() == 0) {
    IdleOnFailure([&] { FSkinList->Scan(FPuzzle->Base()); });
    scanned = true;
  }
  // The skin of the previous puzzle of this base stays; after a failure there may be none.
  if (scanned || !FSkin) LoadUsableSkin();
  if (!FSkin) {
    // The new puzzle has no circles laid out yet: the window keeps only its title strip and buttons.
    UpdateRegion();
    DropPuzzle();
    ShowInfo(_("Sorry, you have no installed skins for this puzzle."));
    return;
  }
  IdleOnFailure([&] { ApplySkin(); });
  UpdateSkinButton();
  ShowGameButtons();
  SetPuzzleCursor(crDefault);
  FGamePlay->PuzzleOpened();
}

bool TMainForm::MayPlay() const {
  // A modal window (the About window, a message box) disables this one.
  return Permitted(TGameCommand::Make(TCommandKind::SolveAll), FPuzzle.get()) &&
         IsWindowEnabled(const_cast<TMainForm*>(this)->Handle());
}

void TMainForm::ShowWaiting(bool waiting) {
  Screen->SetCursor(waiting ? crHourGlass : crDefault);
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
  const int count = FSkinList->Count();
  SkinHSSkinBtn->SetHint(std::string(_(ChangeSkinHint)) + ". " +
                         FormatText(ngettext("%s skin(s) are installed for this puzzle",
                                             "%s skin(s) are installed for this puzzle", count),
                                    {std::to_string(count)}));
}

void TMainForm::NextSkin() {
  if (FSkinList->Count() == 0) return;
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

void TMainForm::SetMarks(bool marks) {
  FMarks = marks;
  // The puzzle redraws at once, or in its animation's next frame.
  if (FPuzzle) FPuzzle->SetMarks(marks);
}

void TMainForm::SetPuzzleCursor(int cursor) {
  Image1->SetCursor(cursor);
  Image2->SetCursor(cursor);
  // The pointer takes its new shape at once when it is over the picture, not at the next move.
  TControl* under = FindControlAtScreen(GetCursorPos());
  if (under == Image1 || under == Image2) ::SetCursor(Screen->Cursors(cursor));
}

TPuzzleEvents& TMainForm::PuzzleEvents() {
  return *FGamePlay;
}

void TMainForm::SystemCommandFilter(TMessage& message) {
  if (TWMSysCommand(message).CmdType == SC_CONTEXTHELP) return;
  TForm::WndProc(message);
}

void TMainForm::WndProc(TMessage& message) {
  if (message.Msg == WM_SYSCOMMAND)
    SystemCommandFilter(message);
  else if (message.Msg == WM_KEEPMAXIMIZED)
    KeepMaximized();
  else if (message.Msg == WM_SYSCHAR)
    AltLetterTyped(static_cast<char32_t>(message.WParam)); // the buttons' letters go through the gate
  else
    TForm::WndProc(message);
}

bool TMainForm::Animating() const {
  return FPuzzle && FPuzzle->Busy();
}

void TMainForm::FormCloseQuery(TObject*, bool& canClose) {
  if (!Animating()) return;
  // Held, not refused: the game's own play stops after the turn that runs, the scramble and the
  // celebration end at once, and the command that animates carries the close out when it returns.
  FCloseHeld = true;
  FGamePlay->Help().Cancel();
  canClose = false;
}

void TMainForm::InputArrived(HWND top, UINT msg, WPARAM key) {
  if (top != Handle() || !FGamePlay || !FGamePlay->Help().Playing()) return;
  // Shift held to ask for the play is not yet a wish to stop it.
  const bool modifierAlone = msg == WM_KEYDOWN && (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU);
  if (!modifierAlone) FGamePlay->Help().Cancel();
}

// ---- States ----

template <class Step> void TMainForm::IdleOnFailure(Step step) {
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
  FPuzzle.reset();
  FSkin.reset();
  Image1->SetVisible(false);
  Image2->SetVisible(false);
  SkinHSSkinBtn->SetEnabled(false);
  SkinHSSkinBtn->SetHint(_(ChangeSkinHint));
  ShowGameButtons();
}

void TMainForm::ShowGameButtons() {
  const bool tangled = FPuzzle && FPuzzle->Tangled();
  TangleHSSkinBtn->SetEnabled(FPuzzle && !tangled);
  ShowHSSkinBtn->SetEnabled(tangled);
}
