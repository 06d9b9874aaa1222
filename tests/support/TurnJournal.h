#pragma once
// Stands between a puzzle and the receiver of its events and keeps the turns of the colour state it
// reports, the scramble's too, in order; everything is passed on unchanged.

#include "puzzle/kyPuzzleEvents.h"

#include <vector>

class TTurnJournal : public TPuzzleEvents {
public:
  void ColorsTurned(const TTurn& turn) override {
    Turns.push_back(turn);
    Next->ColorsTurned(turn);
  }
  void ColorsPut() override { Next->ColorsPut(); }
  void Solved() override { Next->Solved(); }
  void SelectionChanged() override { Next->SelectionChanged(); }
  void LaidOut() override { Next->LaidOut(); }

  // The receiver everything is passed on to.
  TPuzzleEvents* Next = nullptr;
  std::vector<TTurn> Turns;
};
