// The gate in front of every command: the commands of a game are refused exactly where a turn is
// (before Start, during an animation, while Show is held, after success), and a refused command
// changes nothing at all.

#include "GameFixture.h"
#include "shell/GameCommand.h"
#include "shell/GamePlay.h"
#include "shell/SelectionRing.h"
#include "shell/TurnCounterPanel.h"

namespace {

// The puzzle file that every test here opens.
constexpr const char* Twins = "01-Twins-Easy.KYP";

// Every command of a game, with arguments that would act in a game at rest.
const TGameCommand GameCommands[] = {
    TGameCommand::Make(TCommandKind::ShowDown),
    TGameCommand::Select(2),
    TGameCommand::Make(TCommandKind::SelectNext),
    TGameCommand::Make(TCommandKind::SelectPrevious),
    TGameCommand::Make(TCommandKind::ClearSelection),
    TGameCommand::Turn(TTurnDirection::Clockwise),
    TGameCommand::Turn(TTurnDirection::Anticlockwise),
    TGameCommand::TurnCircle(2, TTurnDirection::Clockwise),
    TGameCommand::Make(TCommandKind::Undo),
    TGameCommand::Make(TCommandKind::Redo),
    TGameCommand::Make(TCommandKind::Restart),
    TGameCommand::Make(TCommandKind::Hint),
    TGameCommand::Make(TCommandKind::PlayHint),
    TGameCommand::Make(TCommandKind::SolveAll),
};

// Everything a command could change.
struct TGameState {
  // The puzzle's colour table, compared by value.
  TByteTable<> Colors;
  int Selected = 0;
  bool Tangled = false;
  bool ShowingInitial = false;
  // The number of turns in the history, which can be undone.
  int Turns = 0;
  int RedoCount = 0;
  std::string Counter;
  // The fixture journal's length, so a new message box, sound or dialog shows up as growth.
  std::size_t Journal = 0;
  // The number of turns recorded on the colour state, so even a turn that the history does not
  // count is noticed.
  std::size_t ColourTurns = 0;
  // The help: a plan asked for, a turn marked, hints taken.
  bool Waiting = false;
  std::optional<TTurnDirection> Arrow;
  int Hints = 0;

  // The defaulted == compares every field, so a refused command that changes any one of them fails
  // Refusals.
  bool operator==(const TGameState&) const = default;
};

class CommandGateTest : public GameTest {
protected:
  // Each test starts with no puzzle open; the tests open one as they need it.
  void SetUp() override { StartGame(); }

  // Puzzle() dereferences Main->Puzzle(), so State needs a puzzle to be open.
  TGameState State() {
    TGamePlay& play = Main->GamePlay();
    return {Puzzle().Colors(),
            Puzzle().Selected(),
            Puzzle().Tangled(),
            Puzzle().ShowingInitial(),
            play.History().Count(),
            play.History().RedoCount(),
            play.CounterPanel().TurnsText(),
            Journal.size(),
            Main->Turns.size(),
            play.Help().Waiting(),
            play.SelectionRing().Arrow(),
            play.Help().Hints()};
  }

  // Performs every command of a game; each must be refused and change nothing.
  void Refusals(const std::string& where) {
    // A command is listed once if the gate permits it and again if it changes the state. The
    // failure message names the first index listed.
    std::vector<int> failed;
    for (std::size_t i = 0; i < std::size(GameCommands); ++i) {
      const TGameState before = State();
      // The gate is asked before Perform, so this checks both the gate and Perform's own refusal.
      if (Permitted(GameCommands[i], Main->Puzzle())) failed.push_back(static_cast<int>(i));
      Main->Perform(GameCommands[i]);
      if (!(State() == before)) failed.push_back(static_cast<int>(i));
    }
    EXPECT_TRUE(failed.empty()) << where << ": command " << failed.front();
  }

  // A game at rest with two turns made, the last one undone, and circle 1 selected.
  void GameWithHistory() {
    OpenPuzzle(Twins);
    Click(*Main->TangleHSSkinBtn);
    ASSERT_TRUE(Puzzle().Tangled());
    Main->Perform(TGameCommand::TurnCircle(1, TTurnDirection::Clockwise));
    Main->Perform(TGameCommand::TurnCircle(2, TTurnDirection::Clockwise));
    Main->Perform(TGameCommand::Make(TCommandKind::Undo));
    Main->Perform(TGameCommand::Select(1));
    ASSERT_EQ(Main->GamePlay().History().Count(), 1);
    ASSERT_EQ(Main->GamePlay().History().RedoCount(), 1);
    ASSERT_EQ(Puzzle().Selected(), 1);
  }
};

} // namespace

// A tangled game is running, so Start is refused. Open, Skin, Help and ShowUp stay allowed.
TEST_F(CommandGateTest, AGameAtRestAllowsEveryCommandOfAGameAndNotStart) {
  GameWithHistory();
  for (const TGameCommand& command : GameCommands)
    EXPECT_TRUE(Permitted(command, Main->Puzzle())) << static_cast<int>(command.Kind);
  EXPECT_FALSE(Permitted(TGameCommand::Make(TCommandKind::Start), Main->Puzzle()));
  for (TCommandKind kind : {TCommandKind::Open, TCommandKind::Skin, TCommandKind::Help, TCommandKind::ShowUp})
    EXPECT_TRUE(Permitted(TGameCommand::Make(kind), Main->Puzzle())) << static_cast<int>(kind);
}

// With the puzzle open but not started, Start is the only way into the game.
TEST_F(CommandGateTest, BeforeStartNoCommandOfAGameActs) {
  OpenPuzzle(Twins);
  Refusals("before Start");
  EXPECT_TRUE(Permitted(TGameCommand::Make(TCommandKind::Start), Main->Puzzle()));
}

TEST_F(CommandGateTest, DuringATurnNoCommandActsButShowsRelease) {
  GameWithHistory();
  bool asked = false;
  // The hook clears itself first, so it runs once even if the refused commands bring on another
  // wait.
  Main->DuringWait = [&] {
    Main->DuringWait = nullptr;
    asked = true;
    Refusals("during a turn");
    for (TCommandKind kind :
         {TCommandKind::Open, TCommandKind::Start, TCommandKind::Skin, TCommandKind::Help})
      EXPECT_FALSE(Permitted(TGameCommand::Make(kind), Main->Puzzle())) << static_cast<int>(kind);
  };
  Main->Perform(TGameCommand::Turn(TTurnDirection::Clockwise));
  EXPECT_TRUE(asked);
  // The turn that was waiting still finishes, bringing the history count from 1 to 2.
  EXPECT_EQ(Main->GamePlay().History().Count(), 2);
}

TEST_F(CommandGateTest, DuringTheScrambleAndTheCelebrationNoCommandActs) {
  int asked = 0;
  // The first wait comes from the tangle's animation, so this hook runs during the scramble.
  Main->DuringWait = [&] {
    Main->DuringWait = nullptr;
    ++asked;
    Refusals("during the scramble");
  };
  OpenPuzzle(Twins);
  Click(*Main->TangleHSSkinBtn);
  ASSERT_TRUE(Puzzle().Tangled());

  // Solve with the scramble's last turn, and try everything at the celebration's first wait.
  const TTurn solving = TakeBackScrambleBut(1).back().Reversed();
  Main->DuringWait = [&] {
    // Waits before the message window shows are skipped, so the refusals run at the celebration's
    // first wait.
    if (!Main->MsgForm()->Visible()) return;
    Main->DuringWait = nullptr;
    ++asked;
    Refusals("during the celebration");
  };
  Main->Perform(TGameCommand::TurnCircle(solving.Circle, solving.Direction));
  // asked counts both hooks: one during the scramble and one during the celebration.
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(Puzzle().Tangled());
}

// ShowDown shows the initial colours and holds them. While they are held, every game command plus
// Open, Skin and Help is refused. ShowUp brings back the exact colours the game had before.
TEST_F(CommandGateTest, WhileShowIsHeldNoCommandActsAndItsReleaseBringsTheGameBack) {
  GameWithHistory();
  const TByteTable<> game = Puzzle().Colors();
  Main->Perform(TGameCommand::Make(TCommandKind::ShowDown));
  ASSERT_TRUE(Puzzle().ShowingInitial());
  Refusals("while Show is held");
  for (TCommandKind kind : {TCommandKind::Open, TCommandKind::Skin, TCommandKind::Help})
    EXPECT_FALSE(Permitted(TGameCommand::Make(kind), Main->Puzzle())) << static_cast<int>(kind);
  Main->Perform(TGameCommand::Make(TCommandKind::ShowUp));
  EXPECT_FALSE(Puzzle().ShowingInitial());
  EXPECT_EQ(Puzzle().Colors(), game);
  // A release without its press changes nothing.
  Main->Perform(TGameCommand::Make(TCommandKind::ShowUp));
  EXPECT_EQ(Puzzle().Colors(), game);
}

// After the solving turn the puzzle is untangled, so game commands are refused again and Start is
// allowed.
TEST_F(CommandGateTest, AfterSuccessNoCommandOfAGameActsAndStartDoes) {
  OpenPuzzle(Twins);
  Click(*Main->TangleHSSkinBtn);
  const TTurn solving = TakeBackScrambleBut(1).back().Reversed();
  Main->Perform(TGameCommand::TurnCircle(solving.Circle, solving.Direction));
  ASSERT_FALSE(Puzzle().Tangled());
  Refusals("after success");
  EXPECT_TRUE(Permitted(TGameCommand::Make(TCommandKind::Start), Main->Puzzle()));
}

// With no puzzle, the gate allows only Open and Help, and performing every game command must
// neither act nor throw.
TEST_F(CommandGateTest, WithoutAPuzzleOnlyOpenAndHelpAreAllowed) {
  ASSERT_EQ(Main->Puzzle(), nullptr);
  for (const TGameCommand& command : GameCommands)
    EXPECT_FALSE(Permitted(command, nullptr)) << static_cast<int>(command.Kind);
  EXPECT_FALSE(Permitted(TGameCommand::Make(TCommandKind::Start), nullptr));
  EXPECT_FALSE(Permitted(TGameCommand::Make(TCommandKind::Skin), nullptr));
  EXPECT_TRUE(Permitted(TGameCommand::Make(TCommandKind::Open), nullptr));
  EXPECT_TRUE(Permitted(TGameCommand::Make(TCommandKind::Help), nullptr));
  for (const TGameCommand& command : GameCommands)
    Main->Perform(command); // nothing to act on, and nothing fails
  Main->Perform(TGameCommand::Make(TCommandKind::ShowUp));
}
