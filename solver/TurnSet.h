#pragma once
// A puzzle's turns as permutations of the positions, checked once so that every search can apply them
// without further checks. Inside the solver, position p of the puzzle is index p - 1, and move m is
// circle m / 2 + 1 turned in direction m % 2 (0 clockwise, 1 anticlockwise).

#include "model/kyPuzzleTurns.h"
#include "model/kyTurn.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <vector>

// One turn of a plan: the model's turn of one circle.
using TMove = TTurn;
using TPlan = std::vector<TMove>;

// Input the solver cannot work with: turn tables that are not permutations, colours that are not the
// puzzle's. The text says why in one sentence.
class ESolverInput : public Exception {
public:
  explicit ESolverInput(const std::string& message) : Exception(message) {}
};

// A colour state inside the solver: one small number a position.
using TState = std::vector<uint8_t>;

// How many positions of state do not hold the colour they hold in goal.
inline int WrongPositions(const TState& state, const TState& goal) {
  int wrong = 0;
  for (std::size_t p = 0; p < state.size(); ++p)
    wrong += state[p] != goal[p];
  return wrong;
}

class TTurnSet {
public:
  // Raises ESolverInput when the puzzle has no positions or no circles, or a turn table does not
  // rearrange positions 1..PositionCount among themselves.
  explicit TTurnSet(const TPuzzleTurns& turns);

  int PositionCount() const { return FPositionCount; }
  int CircleCount() const { return static_cast<int>(FSources.size() / 2); }
  int MoveCount() const { return static_cast<int>(FSources.size()); }
  int TurnsPerRevolution() const { return FTurnsPerRevolution; }

  static TMove MoveOf(int move) { return {move / 2 + 1, DirectionAt(move % 2)}; }
  static int IndexOf(TMove move) { return (move.Circle - 1) * 2 + DirectionIndex(move.Direction); }

  // After move m, index k holds what index Source(m)[k] held before.
  const std::vector<uint8_t>& Source(int move) const { return FSources[move]; }
  // The same for undoing move m.
  const std::vector<uint8_t>& InverseSource(int move) const { return FInverseSources[move]; }
  // The indices move m changes, in increasing order.
  const std::vector<uint8_t>& Moved(int move) const { return FMoved[move]; }
  // The moves that undo move m: the other direction when it is the inverse, else m repeated.
  const std::vector<int>& Undo(int move) const { return FUndo[move]; }
  // How many turns of circle 1..C in one direction bring it back where it was.
  int Order(int circle) const { return FOrders[circle - 1]; }
  // True when the circle's two directions undo each other, so its turns add up modulo Order.
  bool Reversible(int circle) const { return FUndo[(circle - 1) * 2].size() == 1; }
  // True when the two circles share no position, so their turns can be made in either order.
  bool Commute(int circle1, int circle2) const;

  void Apply(TState& state, int move) const;
  void ApplyInverse(TState& state, int move) const;
  void Apply(TState& state, const TPlan& plan) const;

private:
  int FPositionCount = 0;
  int FTurnsPerRevolution = 0;
  std::vector<std::vector<uint8_t>> FSources;
  std::vector<std::vector<uint8_t>> FInverseSources;
  std::vector<std::vector<uint8_t>> FMoved;
  std::vector<std::vector<int>> FUndo;
  std::vector<int> FOrders;
};
