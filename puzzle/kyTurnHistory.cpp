#include "puzzle/kyTurnHistory.h"

TTurnRecord TTurnRecord::Reversed() const {
  return {Circle,
          Direction == TTurnDirection::Clockwise ? TTurnDirection::Anticlockwise : TTurnDirection::Clockwise};
}

void TTurnHistory::Start(const TByteTable<>& colors) {
  FStarted = true;
  FStartColors = colors;
  Restart();
}

void TTurnHistory::Restart() {
  FDone.clear();
  FUndone.clear();
}

void TTurnHistory::Clear() {
  FStarted = false;
  FStartColors.Fill(0);
  Restart();
}

void TTurnHistory::Record(const TTurnRecord& turn) {
  if (!FStarted) return;
  if (!FDone.empty() && FDone.back().Reversed() == turn) {
    FUndone.push_back(FDone.back());
    FDone.pop_back();
  } else if (!FUndone.empty() && FUndone.back() == turn) {
    FDone.push_back(turn);
    FUndone.pop_back();
  } else {
    FDone.push_back(turn);
    FUndone.clear();
  }
}

std::optional<TTurnRecord> TTurnHistory::UndoTurn() const {
  if (FDone.empty()) return std::nullopt;
  return FDone.back().Reversed();
}

std::optional<TTurnRecord> TTurnHistory::RedoTurn() const {
  if (FUndone.empty()) return std::nullopt;
  return FUndone.back();
}
