/*
 * Drives the real game on a headless desktop for long runs, with a virtual clock and a seeded
 * random player. The constructor builds the session, routes error boxes and modal notices into
 * FErrors, creates the main window and lists the puzzles. Actions go through real mouse events,
 * each followed by message processing. The recording form's journal collects the turns since the
 * last OpenNext, and Win uses them to undo the puzzle.
 */
#include "soak/SoakGame.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/rtl/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowSystem.h"
#include "puzzle/kyPuzzle.h"
#include "shell/Program.h"
#include "shell/PuzzleImage.h"
#include "skinbutton/HSSkinBtn.h"
#include "skins/kySkin.h"
#include "support/TurnJournal.h"

#include <stdexcept>

// The main window with a journal of the colour turns since the puzzle was opened, which Win undoes.
class TSoakGame::TRecordingForm : public TMainForm {
public:
  using TMainForm::TMainForm;
  // Collects the puzzle's turns in order.
  TTurnJournal Journal;
  std::vector<TTurn>& Turns = Journal.Turns;

protected:
  TPuzzleEvents& PuzzleEvents() override {
    // Next is set on every call, so the journal always passes the events on to the form's own
    // handler.
    Journal.Next = &TMainForm::PuzzleEvents();
    return Journal;
  }
};

TSoakGame::TSoakGame(const std::string& gameFolder, uint32_t seed) : FRandom(seed) {
  auto backend = std::make_unique<THeadlessBackend>(TSize{1600, 1200});
  // The raw pointer is taken before ownership moves into the session.
  FDesktop = backend.get();
  FSession = std::make_unique<TUiSession>(std::move(backend));
  PrepareApplication();
  Application->ErrorBox = [this](const std::string& message) { FErrors.push_back(message); };
  // Any other box (the game's notices) is recorded too, and answered.
  FDesktop->OnIdle = [this] {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      if (auto* box = dynamic_cast<TMessageBoxForm*>(Screen->Forms(i));
          box && box->Modal() && box->Visible()) {
        FErrors.push_back(box->Text());
        FDesktop->KeyDown(VK_RETURN);
        return;
      }
    }
  };
  // Show and the message processing let the window lay out before the first clicks.
  FMain = &CreateGameWindows<TRecordingForm>(gameFolder);
  FMain->Show();
  Application->ProcessMessages();
  for (const TSearchEntry& entry : FindEntries(gameFolder + "Puzzles/", "*.KYP"))
    FPuzzles.push_back(gameFolder + "Puzzles/" + entry.Name);
  // With no puzzles OpenNext would have nothing to index, so the game refuses to start.
  if (FPuzzles.empty()) throw std::runtime_error("no puzzles in " + gameFolder);
}

TSoakGame::~TSoakGame() {
  // The session ends here, before the other members go.
  FSession.reset();
}

TMainForm& TSoakGame::Main() {
  return *FMain;
}

void TSoakGame::Pause() {
  // Each pause moves the virtual clock on by 50 ms, so timed UI work can progress.
  FDesktop->AdvanceClock(50);
}

void TSoakGame::ClickAt(TPoint screen, TBackendButton button) {
  Pause();
  FDesktop->MoveMouse(screen);
  Application->ProcessMessages();
  FDesktop->Click(button);
  Application->ProcessMessages();
}

void TSoakGame::ClickOn(TControl& control) {
  ClickAt(control.ClientToScreen({control.Width() / 2, control.Height() / 2}), TBackendButton::Left);
}

TPoint TSoakGame::CircleCentre(int circle) {
  const TCircle& c = FMain->Puzzle()->PuzzleFrame().Circle(circle);
  // A circle's Left and Top plus half a cell give its centre: with a cell of 32, that is 16
  // further on each axis.
  const int half = FMain->Skin()->CellSize() / 2;
  return FMain->Image1->ClientToScreen({c.Left + half, c.Top + half});
}

void TSoakGame::OpenNext() {
  // Clearing the turns means Win only undoes turns made on this puzzle.
  FMain->Turns.clear();
  FMain->LoadPuzzle(FPuzzles[FNext]);
  // Wraps around: with three puzzles, index 2 is followed by 0.
  FNext = (FNext + 1) % FPuzzles.size();
  Application->ProcessMessages();
}

void TSoakGame::Start() {
  ClickOn(*FMain->TangleHSSkinBtn);
}

void TSoakGame::TurnRandomCircle() {
  const int circles = FMain->Puzzle()->PuzzleFrame().CircleCount();
  // Circles are numbered from 1 to the count.
  const int circle = std::uniform_int_distribution<int>(1, circles)(FRandom);
  const bool left = std::bernoulli_distribution(0.5)(FRandom);
  ClickAt(CircleCentre(circle), left ? TBackendButton::Left : TBackendButton::Right);
}

void TSoakGame::HoldShow() {
  TControl& show = *FMain->ShowHSSkinBtn;
  Pause();
  FDesktop->MoveMouse(show.ClientToScreen({show.Width() / 2, show.Height() / 2}));
  // Press and release are split by a pause, so Show stays held for 50 ms of virtual time.
  FDesktop->Press();
  Application->ProcessMessages();
  Pause();
  FDesktop->Release();
  Application->ProcessMessages();
}

void TSoakGame::ChangeSkin() {
  ClickOn(*FMain->SkinHSSkinBtn);
}

void TSoakGame::Win() {
  TPuzzle& puzzle = *FMain->Puzzle();
  // An untangled puzzle or an empty journal leaves nothing to undo.
  if (!puzzle.Tangled() || FMain->Turns.empty()) return;
  // The vector is cleared after the move so the journal starts empty before the winning click.
  std::vector<TTurn> turns = std::move(FMain->Turns);
  FMain->Turns.clear();
  // Turns are undone in reverse, directly on the puzzle: for turns A, B, C, first C and then B are
  // reversed here, and A is reversed by the click.
  while (turns.size() > 1) {
    const TTurn back = turns.back().Reversed();
    puzzle.Permute(back.Circle, back.Direction);
    turns.pop_back();
  }
  // The last turn is the player's: a left click turns anticlockwise, a right click clockwise.
  const TTurn solving = turns.front().Reversed();
  ClickAt(CircleCentre(solving.Circle),
          solving.Direction == TTurnDirection::Anticlockwise ? TBackendButton::Left : TBackendButton::Right);
  // A win counts only if the click left the puzzle untangled.
  if (!puzzle.Tangled()) ++FWins;
}
