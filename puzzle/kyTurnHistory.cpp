/*
 * Keeps the game's done and undone steps and the count of turns in effect; nothing is recorded
 * before Start or after Clear. Record sorts a turn by comparing it with UndoTurn and then
 * RedoTurn, while restarts move between the lists only through Restart, UndoRestart and
 * RedoRestart.
 */
#include "puzzle/kyTurnHistory.h"

void TTurnHistory::Start(const TByteTable<>& colors) {
  FStarted = true;
  FStartColors = colors;
  ForgetSteps();
}

void TTurnHistory::Clear() {
  FStarted = false;
  FStartColors.Fill(0);
  ForgetSteps();
}

void TTurnHistory::ForgetSteps() {
  FDone.clear();
  FUndone.clear();
  FCount = 0;
}

void TTurnHistory::Record(const TTurn& turn) {
  if (!FStarted) return;
  // The undo test comes first, so a turn matching both the undo and the redo takes the last step
  // back.
  if (const auto undo = UndoTurn(); undo && *undo == turn) {
    FUndone.push_back(FDone.back());
    FDone.pop_back();
    --FCount;
  } else if (const auto redo = RedoTurn(); redo && *redo == turn) {
    FDone.push_back(turn);
    FUndone.pop_back();
    ++FCount;
  } else {
    FDone.push_back(turn);
    FUndone.clear();
    ++FCount;
  }
}

bool TTurnHistory::Restart(const TByteTable<>& replaced) {
  if (!FStarted || FCount == 0) return false;
  // The record keeps the count so that taking the restart back restores the turn counter as well
  // as the colours.
  FDone.push_back(TRestartRecord{replaced, FCount});
  FUndone.clear();
  FCount = 0;
  return true;
}

std::optional<TTurn> TTurnHistory::UndoTurn() const {
  if (FDone.empty()) return std::nullopt;
  const auto* turn = std::get_if<TTurn>(&FDone.back());
  if (!turn) return std::nullopt;
  return turn->Reversed();
}

std::optional<TTurn> TTurnHistory::RedoTurn() const {
  if (FUndone.empty()) return std::nullopt;
  const auto* turn = std::get_if<TTurn>(&FUndone.back());
  if (!turn) return std::nullopt;
  return *turn;
}

std::optional<TByteTable<>> TTurnHistory::UndoRestart() {
  if (FDone.empty()) return std::nullopt;
  const auto* restart = std::get_if<TRestartRecord>(&FDone.back());
  if (!restart) return std::nullopt;
  // Both values are read before the record is moved onto the redo list.
  const TByteTable<> replaced = restart->Replaced;
  FCount = restart->TurnsBefore;
  FUndone.push_back(std::move(FDone.back()));
  FDone.pop_back();
  return replaced;
}

std::optional<TByteTable<>> TTurnHistory::RedoRestart() {
  if (FUndone.empty() || !std::holds_alternative<TRestartRecord>(FUndone.back())) return std::nullopt;
  FDone.push_back(std::move(FUndone.back()));
  FUndone.pop_back();
  // As after Restart itself, no turn is in effect once the start colours are back.
  FCount = 0;
  return FStartColors;
}
