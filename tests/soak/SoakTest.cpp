// Long play under the sanitizers, with leak checking: game after game of open, Start, fifty random
// turns, Show, Skin and, in every tenth game, the win with its celebration. Nothing may be reported,
// no error box may appear, and every game must end where the player left it. KY_SOAK_GAMES sets the
// number of games (the suite plays a short run; the long run asks for a thousand) and KY_SOAK_SEED
// the random turns, so that long runs on several cores play different games.

#include "platform/backend/Audio.h"
#include "puzzle/kyPuzzle.h"
#include "soak/SoakGame.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

int GamesToPlay() {
  const char* games = std::getenv("KY_SOAK_GAMES");
  return games ? std::atoi(games) : 10;
}

uint32_t Seed() {
  const char* seed = std::getenv("KY_SOAK_SEED");
  return seed ? static_cast<uint32_t>(std::strtoul(seed, nullptr, 10)) : 1;
}

TEST(Soak, GameAfterGameLeavesNothingBehind) {
  SetAudioService(nullptr); // no sound device: the animations run their minimum times
  TSoakGame game(KY_TEST_GAME_DIR, Seed());
  const int games = GamesToPlay();
  int wins = 0;
  for (int g = 1; g <= games; ++g) {
    game.OpenNext();
    ASSERT_NE(game.Main().Puzzle(), nullptr) << "game " << g;
    game.Start();
    ASSERT_TRUE(game.Main().Puzzle()->Tangled()) << "game " << g;
    for (int turn = 0; turn < 50 && game.Main().Puzzle()->Tangled(); ++turn)
      game.TurnRandomCircle();
    game.HoldShow();
    game.ChangeSkin();
    if (g % 10 == 0) {
      game.Win();
      EXPECT_FALSE(game.Main().Puzzle()->Tangled()) << "game " << g;
      ++wins;
    }
    ASSERT_TRUE(game.Errors().empty()) << "game " << g << ": " << game.Errors().front();
    if (g % 50 == 0) { // for the long run, which takes a while
      std::printf("%d games played, %d won\n", g, game.Wins());
      std::fflush(stdout);
    }
  }
  EXPECT_GE(game.Wins(), wins);
}

} // namespace
