#pragma once
// The whole game on the headless desktop: the three windows made as the program makes them, sounds
// that play on the virtual clock, and a player who answers every modal window (message boxes, the
// About window, the open dialog) and keeps a journal of what was shown.

#include "platform/backend/Audio.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Ticks.h"
#include "platform/ui/AnimatedPicture.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OpenDialogForm.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Timer.h"
#include "platform/ui/WindowSystem.h"
#include "puzzle/kyPuzzle.h"
#include "shell/Program.h"
#include "shell/PuzzleImage.h"
#include "skinbutton/HSSkinBtn.h"
#include "skins/kySkin.h"
#include "skins/kySkinList.h"
#include "support/TempDir.h"
#include "support/TurnJournal.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The game folder the build lays out.
inline std::string BundledGame() {
  return KY_TEST_GAME_DIR;
}

// A sound that plays for its length from its last Play, on the virtual clock.
class TFakeSound : public TAudioSound {
public:
  TFakeSound(std::string name, uint32_t length, std::vector<std::string>& journal)
      : FName(std::move(name)), FLength(length), FJournal(journal) {}
  void Play() override {
    FStart = GetTickCount();
    FStarted = true;
    FJournal.push_back("sound " + FName);
  }
  bool IsPlaying() const override { return FStarted && !TickReached(GetTickCount(), FStart + FLength); }
  uint32_t Position() const override { return FStarted ? std::min(FLength, GetTickCount() - FStart) : 0; }
  uint32_t Length() const override { return FLength; }

private:
  std::string FName;
  uint32_t FLength;
  uint32_t FStart = 0;
  bool FStarted = false;
  std::vector<std::string>& FJournal;
};

// Loads only files that exist; each sound's length comes from Lengths by file name.
class TFakeAudio : public TAudio {
public:
  explicit TFakeAudio(std::vector<std::string>& journal) : FJournal(journal) {}
  std::unique_ptr<TAudioSound> LoadWave(const std::string& fileName) override {
    if (!FileExists(fileName)) throw Exception("Cannot open file " + fileName);
    const std::string name = std::filesystem::path(fileName).filename().string();
    const auto length = Lengths.find(name);
    // Short sounds have ended by the player's next move, so every request of them shows.
    return std::make_unique<TFakeSound>(name, length == Lengths.end() ? 1 : length->second, FJournal);
  }
  std::map<std::string, uint32_t> Lengths;

private:
  std::vector<std::string>& FJournal;
};

// What the window was doing at one wait of an animation.
struct TWaitRecord {
  uint32_t Now = 0;
  uint32_t Deadline = 0;
  int Frame = 0; // LastFrame of the watched circle
  bool PointerVisible = true;
  bool MsgVisible = false;
  int Brightness = 0; // red + green + blue of the watched point of the picture on screen
};

// The main window with a journal of the turns of the colour state and of the animations' waits.
class TTestMainForm : public TMainForm {
public:
  using TMainForm::TMainForm;

  void WaitUntil(uint32_t deadline) override {
    TWaitRecord record{GetTickCount(), deadline};
    if (Puzzle() && Puzzle()->Loaded()) {
      if (WatchedCircle != 0) record.Frame = Puzzle()->PuzzleFrame().Circle(WatchedCircle).LastFrame;
      const TBitmap& shown = Puzzle()->Image(Puzzle()->FrontImage())->Picture();
      if (WatchPoint.X < shown.Width() && WatchPoint.Y < shown.Height()) {
        const TColor c = shown.GetPixel(WatchPoint.X, WatchPoint.Y);
        record.Brightness = GetRValue(c) + GetGValue(c) + GetBValue(c);
      }
    }
    record.PointerVisible = PointerShown();
    record.MsgVisible = MsgForm() && MsgForm()->Visible();
    Waits.push_back(record);
    if (DuringWait) DuringWait();
    TMainForm::WaitUntil(deadline);
  }

  std::function<bool()> PointerShown = [] { return true; };
  // Runs at every wait of an animation, before the window's messages flow.
  std::function<void()> DuringWait;
  TTurnJournal TurnJournal;
  std::vector<TTurn>& Turns = TurnJournal.Turns;
  std::vector<TWaitRecord> Waits;
  int WatchedCircle = 0;
  TPoint WatchPoint;

protected:
  TPuzzleEvents& PuzzleEvents() override {
    TurnJournal.Next = &TMainForm::PuzzleEvents();
    return TurnJournal;
  }
};

class GameTest : public ::testing::Test {
protected:
  ~GameTest() override {
    Session.reset();
    SetAudioService(nullptr);
  }

  // Starts the game on a game folder, as the program does, and shows the main window.
  void StartGame(const std::string& gameFolder = BundledGame(), const std::string& playerFolder = {}) {
    Audio.Lengths = {{"Drum.wav", 2500}, {"Applause.wav", 2000}};
    SetAudioService(&Audio);
    auto backend = std::make_unique<THeadlessBackend>(TSize{1600, 1200});
    Desktop = backend.get();
    Session = std::make_unique<TUiSession>(std::move(backend));
    PrepareApplication();
    Main = &CreateGameWindows<TTestMainForm>(gameFolder, playerFolder);
    Main->PointerShown = [this] { return Desktop->PointerVisible(); };
    Main->Show();
    Application->ProcessMessages();
    StartTicks = GetTickCount();
    // Timers keep the message loop's waits short, so the player answers modal windows from a timer
    // of its own rather than waiting for the program to run out of things to do.
    TTimer& player = MakeComponent<TTimer>(Application);
    player.SetInterval(20);
    player.OnTimer = [this](TObject*) { AnswerModal(); };
    Desktop->OnIdle = [this] { AnswerModal(); };
  }

  // The modal window on top, if any.
  TForm* ModalForm() const {
    TForm* modal = nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TForm* form = Screen->Forms(i);
      if (form->Modal() && form->Visible()) modal = form;
    }
    return modal;
  }

  void AnswerModal() {
    if (static_cast<uint32_t>(GetTickCount() - StartTicks) > 10 * 60 * 1000)
      throw std::logic_error("the game is stuck in a modal window");
    TForm* modal = ModalForm();
    // A modal window is known by its desktop window, which no later window shares; a form made
    // after another was freed may have the freed one's address.
    const TBackendWindow window = modal ? GetBackendWindow(modal->Handle()) : 0;
    if (modal == nullptr || window == Answered) return;
    Answered = window;
    if (auto* box = dynamic_cast<TMessageBoxForm*>(modal)) {
      Journal.push_back("box " + box->Caption() + ": " + box->Text());
      Desktop->KeyDown(VK_RETURN);
    } else if (modal == Main->AboutForm()) {
      Journal.push_back("about");
      if (OnAbout) return OnAbout(*static_cast<TAboutForm*>(modal));
      ClickOn(*static_cast<TAboutForm*>(modal)->CloseHSSkinBtn);
    } else if (auto* dialog = dynamic_cast<TOpenDialogForm*>(modal)) {
      Journal.push_back("open dialog in " + dialog->Folder());
      if (OnOpenDialog) return OnOpenDialog(*dialog);
      Desktop->TypeText(FileToOpen);
      Desktop->KeyDown(VK_RETURN);
    }
  }

  // The player's moves take time.
  void Pause() { Desktop->AdvanceClock(50); }
  void ClickOn(TControl& control, TBackendButton button = TBackendButton::Left) {
    Pause();
    Desktop->MoveMouse(control.ClientToScreen({control.Width() / 2, control.Height() / 2}));
    Desktop->Click(button);
  }
  // Clicks a control and handles everything that follows, animations and modal windows included.
  void Click(TControl& control, TBackendButton button = TBackendButton::Left) {
    ClickOn(control, button);
    Application->ProcessMessages();
  }
  void OpenPuzzle(const std::string& fileName) {
    FileToOpen = fileName;
    Click(*Main->OpenHSSkinBtn);
  }
  TPuzzle& Puzzle() { return *Main->Puzzle(); }
  // Takes the scramble back silently, all but its last `left` turns, and shows the colours. Returns
  // the turns left, oldest first: their reversals, the last one first, solve the puzzle.
  std::vector<TTurn> TakeBackScrambleBut(std::size_t left) {
    std::vector<TTurn> turns = Main->Turns;
    while (turns.size() > left) {
      const TTurn back = turns.back().Reversed();
      Puzzle().Permute(back.Circle, back.Direction);
      turns.pop_back();
    }
    Puzzle().Redraw();
    return turns;
  }
  // The centre of a circle's cell in picture pixels.
  TPoint CircleCentre(int circle) {
    const TCircle& c = Puzzle().PuzzleFrame().Circle(circle);
    const int half = Main->Skin()->CellSize() / 2;
    return {c.Left + half, c.Top + half};
  }
  // Moves the pointer to a point of the puzzle picture.
  void PointTo(TPoint picture) {
    Pause();
    Desktop->MoveMouse(Main->Image1->ClientToScreen(picture));
    Application->ProcessMessages();
  }
  // Presses a mouse button on the picture where the pointer is.
  void PressOnPicture(TBackendButton button) {
    Pause();
    Desktop->Click(button);
    Application->ProcessMessages();
  }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(Journal.begin(), Journal.end(), entry));
  }
  // Where an entry first stands in the journal, or -1.
  int IndexOf(const std::string& entry) const {
    const auto it = std::find(Journal.begin(), Journal.end(), entry);
    return it == Journal.end() ? -1 : static_cast<int>(it - Journal.begin());
  }

  std::vector<std::string> Journal;
  TFakeAudio Audio{Journal};
  THeadlessBackend* Desktop = nullptr;
  std::unique_ptr<TUiSession> Session;
  TTestMainForm* Main = nullptr;
  std::string FileToOpen;
  std::function<void(TOpenDialogForm&)>
      OnOpenDialog; // how the player answers the open dialog, if not by typing FileToOpen
  std::function<void(TAboutForm&)> OnAbout; // how the player leaves the About window, if not by Close
  TBackendWindow Answered = 0;
  uint32_t StartTicks = 0;
};
