// Turning, tangling and selection of a puzzle drawn nowhere, with a host that keeps a journal of the
// services asked and of the events reported, and a clock that starts just before the 32-bit tick
// counter wraps.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Ticks.h"
#include "puzzle/PuzzleFileWriter.h"
#include "puzzle/kyPuzzle.h"
#include "puzzle/kyPuzzleEvents.h"
#include "puzzle/kyPuzzleHost.h"
#include "skins/SkinFolderWriter.h"
#include "skins/kySkin.h"
#include "support/TempDir.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class TJournalHost : public TPuzzleHost, public TPuzzleEvents {
public:
  void WaitUntil(uint32_t deadline) override {
    Waits.push_back(deadline);
    if (DuringWait) DuringWait();
    if (!TickReached(Now, deadline)) Now = deadline;
  }
  void PlaySound(TPuzzleSound sound) override {
    static const char* names[] = {"Select", "Turn", "Applause", "Drum"};
    Journal.push_back(std::string("sound ") + names[static_cast<int>(sound)]);
  }
  bool SoundPlaying(TPuzzleSound) override { return false; }
  uint32_t SoundPosition(TPuzzleSound) override { return 0; }
  uint32_t SoundLength(TPuzzleSound) override { return 0; }
  void SetPuzzleCursor(int cursor) override { Journal.push_back("cursor " + std::to_string(cursor)); }
  int TurnCursor() const override { return 123; }
  void ShowPointer(bool show) override { Journal.push_back(show ? "pointer shown" : "pointer hidden"); }
  void ShowInfo(const std::string& text) override { Journal.push_back("info " + text); }
  void ShowAbout() override { Journal.push_back("about"); }
  void ShowCongratulation() override { Journal.push_back("congratulation shown"); }
  void HideCongratulation() override { Journal.push_back("congratulation hidden"); }

  void ColorsTurned(const TTurn& turn) override { Turns.push_back(turn); }
  void ColorsPut() override { Events.push_back("colours put"); }
  void Solved() override { Events.push_back("solved"); }
  void SelectionChanged() override { Events.push_back("selection " + std::to_string(Selected())); }
  void LaidOut() override { Events.push_back("laid out"); }

  uint32_t Now = 0xFFFFFC00; // 1024 ms before the counter wraps
  std::vector<std::string> Journal;
  std::vector<uint32_t> Waits;
  std::vector<TTurn> Turns;
  std::vector<std::string> Events;
  std::function<void()> DuringWait;
  std::function<int()> Selected;
};

struct TSkinSettings {
  int FrameCount = 10;
  int CellSize = 96;
  int UStepX = 200; // circles of the sample puzzle stand at U -1 and 1
  int VStepY = 0;
  int FrameDirection = 0;
};

class PuzzlePlayTest : public ::testing::Test {
protected:
  PuzzlePlayTest() {
    SetTickSource([this] { return Host.Now; });
    Host.Selected = [this] { return Puzzle.Selected(); };
  }
  ~PuzzlePlayTest() override { SetTickSource(nullptr); }

  void Load(uint8_t turnsPerRevolution = 6, TSkinSettings settings = {}, TRawPuzzle raw = SamplePuzzle()) {
    raw.TurnsPerRevolution = turnsPerRevolution;
    Puzzle.LoadFromFile(Folder.Write("p.kyp", PuzzleFileBytes(raw)));
    Skin.SetBase(Puzzle.Base());
    TSkinFixture skin;
    skin.FrameCount = settings.FrameCount;
    skin.CellSize = settings.CellSize;
    skin.UStepX = settings.UStepX;
    skin.UStepY = 0;
    skin.VStepX = 0;
    skin.VStepY = settings.VStepY;
    skin.FrameDirection = settings.FrameDirection;
    skin.EllipseInset = 0;
    skin.EllipseOutset = 0;
    skin.SlotsTrue = {1, 2, 3};
    skin.SlotsFalse = {3, 1, 2};
    Skin.LoadFromTextFile(Folder.Write("Skin.txt", skin.Description()));
    Puzzle.SetSkin(&Skin);
    Puzzle.SetHost(&Host);
    Puzzle.SetEvents(&Host);
    Puzzle.Layout();
  }
  // A scramble of the small sample may end one turn from solved, where the tests' turns would end in
  // the celebration: it scrambles again until no single turn solves.
  void Tangle() {
    do
      Puzzle.Tangle();
    while (OneTurnSolves());
    ASSERT_TRUE(Puzzle.Tangled());
    Host.Journal.clear();
    Host.Waits.clear();
    Host.Turns.clear();
    Host.Events.clear();
  }
  bool OneTurnSolves() const {
    for (int circle = 1; circle <= Puzzle.PuzzleFrame().CircleCount(); ++circle) {
      for (TTurnDirection direction : {TTurnDirection::Clockwise, TTurnDirection::Anticlockwise}) {
        TByteTable<> colors = Puzzle.Colors();
        Puzzle.PuzzleFrame().Permute(colors, circle, direction);
        bool solved = true;
        for (int k = 1; k <= Puzzle.PuzzleFrame().PositionCount(); ++k)
          solved = solved && colors[k] == Puzzle.InitialColors()[k];
        if (solved) return true;
      }
    }
    return false;
  }
  // Puts the puzzle one anticlockwise turn of circle 1 away from solved, circle 1 selected.
  void OneTurnFromSolved() {
    Puzzle.PutColors(Puzzle.InitialColors());
    Puzzle.Permute(1, TTurnDirection::Clockwise);
    Puzzle.SelectCircle(1);
    Host.Journal.clear();
    Host.Events.clear();
  }
  void MoveTo(double dx, double dy, int circle = 1) {
    const TCircle& c = Puzzle.PuzzleFrame().Circle(circle);
    const double half = Skin.CellSize() / 2.0;
    Puzzle.PointerMoved(static_cast<int>(c.Left + half + dx), static_cast<int>(c.Top + half + dy));
  }

  TTempDir Folder;
  TJournalHost Host;
  TPuzzle Puzzle;
  TSkin Skin;
};

} // namespace

TEST_F(PuzzlePlayTest, FrameDelayIsTheRevolutionOverTurnsAndFramesRoundedHalfToEven) {
  const struct {
    int Turns, Frames;
    uint32_t Delay;
  } cases[] = {{6, 10, 33},
               {8, 10, 25},
               {8, 16, 16},
               {12, 10, 17},
               {12, 8, 21},
               {5, 16, 25},
               {1, 1, 2000},
               // Ties: 62.5 and 12.5 ms go to the even neighbour, below.
               {2, 16, 62},
               {10, 16, 12}};
  for (const auto& c : cases) {
    Load(c.Turns, {.FrameCount = c.Frames});
    EXPECT_EQ(Puzzle.TurnFrameDelay(), c.Delay) << c.Turns << " / " << c.Frames;
  }
  Load(0);
  EXPECT_THROW(Puzzle.TurnFrameDelay(), EDivByZero);
}

TEST_F(PuzzlePlayTest, TangleScramblesForItsMinimumTimeAcrossTheCounterWrap) {
  Load();
  const uint32_t start = Host.Now;
  Puzzle.Tangle();
  EXPECT_TRUE(Puzzle.Tangled());
  EXPECT_EQ(Host.Journal, (std::vector<std::string>{"sound Drum"}));
  // 30 ms frames until 1750 ms have passed: the test before each pass lets the frame at 1740 ms run.
  ASSERT_EQ(Host.Waits.size(), 59u);
  EXPECT_EQ(Host.Waits.front(), start + 30);
  EXPECT_EQ(Host.Waits.back(), start + 59 * 30);
  EXPECT_EQ(Host.Turns.size(), 1000u + 10 * 59);
}

TEST_F(PuzzlePlayTest, TurnWaitsFrameByFrameAndEndsAfterFrameCountDelays) {
  Load(6, {.FrameCount = 10});
  Tangle();
  Puzzle.SelectCircle(2);
  TByteTable<> expected = Puzzle.Colors();
  Puzzle.PuzzleFrame().Permute(expected, 2, TTurnDirection::Anticlockwise);
  const uint32_t start = Host.Now;
  Puzzle.Turn(TTurnDirection::Anticlockwise);
  std::vector<uint32_t> deadlines;
  for (uint32_t k = 1; k <= 10; ++k)
    deadlines.push_back(start + 33 * k);
  EXPECT_EQ(Host.Waits, deadlines);
  EXPECT_EQ(Puzzle.Colors(), expected);
  EXPECT_EQ(Host.Turns, (std::vector<TTurn>{{2, TTurnDirection::Anticlockwise}}));
  EXPECT_FALSE(Puzzle.Busy());

  // One frame: no moving frames, the colours change at once, and the turn still lasts its delay.
  Load(6, {.FrameCount = 1});
  Tangle();
  Puzzle.SelectCircle(1);
  const uint32_t again = Host.Now;
  Puzzle.Turn(TTurnDirection::Clockwise);
  EXPECT_EQ(Host.Waits, (std::vector<uint32_t>{again + 333}));
  EXPECT_EQ(Host.Turns.size(), 1u);
}

TEST_F(PuzzlePlayTest, TurnDoesNothingUntangledUnselectedOrDuringAnotherTurn) {
  Load();
  Puzzle.SelectCircle(1);
  Puzzle.Turn(TTurnDirection::Clockwise); // not tangled
  Tangle();
  Puzzle.SelectCircle(0);
  Puzzle.Turn(TTurnDirection::Clockwise); // nothing selected
  EXPECT_TRUE(Host.Journal.empty() || Host.Journal == std::vector<std::string>{"cursor 0"});
  EXPECT_TRUE(Host.Turns.empty());

  Puzzle.SelectCircle(1);
  Host.Journal.clear();
  // A turn asked for while one runs, and a tangle, are refused; the selection may change meanwhile
  // but the turning circle stays.
  Host.DuringWait = [this] {
    Puzzle.SelectCircle(2);
    Puzzle.Turn(TTurnDirection::Anticlockwise);
    Puzzle.Tangle();
  };
  Puzzle.Turn(TTurnDirection::Clockwise);
  Host.DuringWait = nullptr;
  EXPECT_EQ(std::count(Host.Journal.begin(), Host.Journal.end(), "sound Turn"), 1);
  EXPECT_EQ(std::count(Host.Journal.begin(), Host.Journal.end(), "sound Drum"), 0);
  EXPECT_EQ(Host.Turns, (std::vector<TTurn>{{1, TTurnDirection::Clockwise}}));
  EXPECT_EQ(Puzzle.Selected(), 2);
}

TEST_F(PuzzlePlayTest, WhileTheInitialOrderShowsNothingChangesTheGamesColours) {
  Load();
  Tangle();
  Puzzle.Permute(1, TTurnDirection::Clockwise);
  const TByteTable<> game = Puzzle.Colors();
  Puzzle.SelectCircle(1);
  Puzzle.ShowInitial();
  ASSERT_TRUE(Puzzle.ShowingInitial());
  EXPECT_FALSE(Puzzle.AcceptsCommands());
  Host.Journal.clear();
  Puzzle.Turn(TTurnDirection::Clockwise);
  Puzzle.TurnCircle(2, TTurnDirection::Anticlockwise);
  Puzzle.PutColors(game);
  Puzzle.Tangle();
  Puzzle.ShowInitial(); // a second press would put the initial order aside as the game's
  EXPECT_TRUE(Host.Turns.empty());
  EXPECT_TRUE(Host.Waits.empty());
  EXPECT_EQ(Puzzle.Colors(), Puzzle.InitialColors());
  Puzzle.RestoreColors();
  EXPECT_EQ(Puzzle.Colors(), game);
  EXPECT_TRUE(Puzzle.AcceptsCommands());
  // A release without a press that showed the initial order leaves the colours alone.
  Puzzle.Permute(2, TTurnDirection::Clockwise);
  const TByteTable<> later = Puzzle.Colors();
  Puzzle.RestoreColors();
  EXPECT_EQ(Puzzle.Colors(), later);
}

TEST_F(PuzzlePlayTest, DuringATurnTheInitialOrderIsNotShownNorColoursPut) {
  Load();
  Tangle();
  Puzzle.SelectCircle(1);
  const TByteTable<> initial = Puzzle.InitialColors();
  TByteTable<> turned = Puzzle.Colors();
  Puzzle.PuzzleFrame().Permute(turned, 1, TTurnDirection::Clockwise);
  Host.DuringWait = [&] {
    Puzzle.ShowInitial();
    Puzzle.PutColors(initial);
  };
  Puzzle.Turn(TTurnDirection::Clockwise);
  Host.DuringWait = nullptr;
  EXPECT_FALSE(Puzzle.ShowingInitial());
  EXPECT_EQ(Host.Turns.size(), 1u);
  EXPECT_EQ(Puzzle.Colors(), turned);
}

TEST_F(PuzzlePlayTest, SolvingTurnRunsTheSuccessSequenceInOrder) {
  Load();
  Tangle();
  OneTurnFromSolved();
  Puzzle.Turn(TTurnDirection::Anticlockwise);
  EXPECT_TRUE(Puzzle.IsSolved());
  EXPECT_FALSE(Puzzle.Tangled());
  EXPECT_EQ(Puzzle.Selected(), 0);
  EXPECT_EQ(Host.Journal, (std::vector<std::string>{"sound Turn", "pointer hidden", "congratulation shown",
                                                    "sound Applause", "congratulation hidden",
                                                    "pointer shown", "cursor 0"}));
  EXPECT_EQ(Host.Turns, (std::vector<TTurn>{{1, TTurnDirection::Anticlockwise}}));
  EXPECT_EQ(Host.Events, (std::vector<std::string>{"solved", "selection 0"}));
}

TEST_F(PuzzlePlayTest, EventsReportEachChangeOnceAfterItIsMade) {
  Load();
  EXPECT_EQ(Host.Events, (std::vector<std::string>{"laid out"}));
  Tangle();
  // Selecting the selected circle again is no change; from one circle to another is one.
  Puzzle.SelectCircle(1);
  Puzzle.SelectCircle(1);
  Puzzle.SelectCircle(2);
  Puzzle.ShowInitial();
  Puzzle.RestoreColors();
  Puzzle.PutColors(Puzzle.Colors());
  Puzzle.SelectCircle(0);
  EXPECT_EQ(Host.Events, (std::vector<std::string>{"selection 1", "selection 2", "selection 2", "selection 2",
                                                   "colours put", "selection 0"}));
  EXPECT_TRUE(Host.Turns.empty());
  // Refused commands report nothing: colours put and a release while the initial order shows.
  Host.Events.clear();
  Puzzle.ShowInitial();
  Puzzle.PutColors(Puzzle.InitialColors());
  Puzzle.RestoreColors();
  Puzzle.RestoreColors();
  EXPECT_EQ(Host.Events, (std::vector<std::string>{"selection 0", "selection 0"}));
}

TEST_F(PuzzlePlayTest, BusyCoversTheScrambleTheTurnAndTheCelebration) {
  Load();
  std::vector<bool> busy;
  Host.DuringWait = [&] { busy.push_back(Puzzle.Busy()); };
  Puzzle.Tangle();
  ASSERT_FALSE(busy.empty());
  EXPECT_EQ(std::count(busy.begin(), busy.end(), false), 0) << "while tangling";
  EXPECT_FALSE(Puzzle.Busy());

  OneTurnFromSolved();
  busy.clear();
  // Every wait of the turn and of the celebration that follows it, the last wait being the
  // celebration's.
  Puzzle.Turn(TTurnDirection::Anticlockwise);
  ASSERT_NE(std::find(Host.Journal.begin(), Host.Journal.end(), "sound Applause"), Host.Journal.end());
  EXPECT_EQ(std::count(busy.begin(), busy.end(), false), 0) << "while turning or celebrating";
  EXPECT_FALSE(Puzzle.Busy());
}

TEST_F(PuzzlePlayTest, ACelebrationThatFailsGivesThePointerAndTheWindowBack) {
  Load();
  Tangle();
  OneTurnFromSolved();
  Host.DuringWait = [this] {
    if (Host.Journal.back() == "sound Applause") throw Exception("No applause");
  };
  EXPECT_THROW(Puzzle.Turn(TTurnDirection::Anticlockwise), Exception);
  EXPECT_EQ(Host.Journal,
            (std::vector<std::string>{"sound Turn", "pointer hidden", "congratulation shown",
                                      "sound Applause", "congratulation hidden", "pointer shown"}));
  EXPECT_FALSE(Puzzle.Busy());
}

TEST_F(PuzzlePlayTest, SelectionCapturesWithinAnEighthAndReleasesBeyondAQuarterOfTheCell) {
  Load(6, {.CellSize = 96}); // capture below 12, release from 24
  MoveTo(0, 0);
  EXPECT_EQ(Puzzle.Selected(), 0); // not tangled yet
  Tangle();

  MoveTo(12, 0);
  EXPECT_EQ(Puzzle.Selected(), 0);
  MoveTo(7, 9); // 11.4 from the centre
  EXPECT_EQ(Puzzle.Selected(), 1);
  MoveTo(0, 11);
  MoveTo(-23, 0);
  EXPECT_EQ(Puzzle.Selected(), 1);
  EXPECT_EQ(Host.Journal, (std::vector<std::string>{"sound Select", "cursor 123"}));
  MoveTo(-24, 0);
  EXPECT_EQ(Puzzle.Selected(), 0);
  // Straight into the next circle's reach passes through the normal pointer.
  MoveTo(5, 0, 1);
  Host.Journal.clear();
  MoveTo(0, 0, 2);
  EXPECT_EQ(Puzzle.Selected(), 2);
  EXPECT_EQ(Host.Journal, (std::vector<std::string>{"sound Select", "cursor 0", "cursor 123"}));
}

TEST_F(PuzzlePlayTest, CentresLieOnHalfPixelsAndTheLowerCircleWinsATie) {
  Load(6, {.CellSize = 101, .UStepX = 0}); // both circles in the same cell
  EXPECT_DOUBLE_EQ(Puzzle.CentreDistance(1, 50.5, 50.5), 0.0);
  EXPECT_DOUBLE_EQ(Puzzle.CentreDistance(2, 50.5, 53.5), 3.0);
  Tangle();
  MoveTo(0, 0);
  EXPECT_EQ(Puzzle.Selected(), 1);
}

TEST_F(PuzzlePlayTest, UnplayablePuzzleQuotesItsVersionAndShowsTheAbout) {
  TRawPuzzle raw = SamplePuzzle();
  raw.Version = 0;
  Load(6, {}, raw);
  EXPECT_FALSE(Puzzle.CheckPlayable());
  EXPECT_EQ(Host.Journal, (std::vector<std::string>{
                              "info Sorry, this puzzle requires KelYorvin version 0 or later.", "about"}));
}
