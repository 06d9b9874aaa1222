/*
 * Reads a puzzle file in a fixed order (edition, version, base, frame, then the 256-byte initial
 * colour table), installs it all at once and unmasks the turn tables for the playable version.
 * Play moves whole colour tables between FColors, FInitialColors and FSavedColors, then redraws
 * and notifies the events receiver after each visible change.
 */
#include "puzzle/kyPuzzle.h"

#include "model/kyTableMask.h"
#include "platform/rtl/ByteFile.h"
#include "puzzle/kyPuzzleEvents.h"

void TPuzzle::ReadData(TByteFile& file) {
  // Whatever the puzzle held before is gone even if this read fails.
  ForgetContents();

  const uint8_t edition = file.ReadByte();
  const uint8_t version = file.ReadByte();
  auto base = std::make_unique<TBase>();
  base->ReadData(file);
  auto frame = std::make_unique<TFrame>();
  frame->ReadData(file);
  TByteTable<> initialColors;
  file.Read(initialColors.Data(), initialColors.Count);

  FEdition = edition;
  FVersion = version;
  FBase = std::move(base);
  FPuzzleFrame = std::move(frame);
  FInitialColors = initialColors;
  // A new game starts from the initial colours, so a freshly loaded puzzle answers IsSolved true.
  FColors = initialColors;
  // AfterRead reads FVersion and FInitialColors, so it must follow their installation.
  AfterRead();
  FLoaded = true;
}

void TPuzzle::ForgetContents() {
  FLoaded = false;
  FEdition = 0;
  FVersion = 0;
  FPlayable = false;
  // A fresh empty base and frame, never null, keep Base() and PuzzleFrame() dereferenceable after
  // a failed read.
  FBase = std::make_unique<TBase>();
  FPuzzleFrame = std::make_unique<TFrame>();
  FInitialColors.Fill(0);
  FColors.Fill(0);
  FSavedColors.Fill(0);
  FTangled = false;
  FSelected = 0;
  FBusy = false;
  FShowingInitial = false;
  FRegionFragment.clear();
}

void TPuzzle::AfterRead() {
  // The mask comes from the colour table at the end of the file, so the tables can only be
  // unscrambled once everything has been read.
  FPlayable = FVersion == PlayableVersion;
  // XOR undoes itself when repeated. Each read installs a new frame, so that frame is unmasked
  // exactly once.
  if (FPlayable) FPuzzleFrame->XorTables(TableMask());
}

uint8_t TPuzzle::TableMask() const {
  return ::TableMask(std::span<const uint8_t, 256>(FInitialColors.Data(), FInitialColors.Count));
}

bool TPuzzle::IsSolved() const {
  // With a position count of 0 nothing is compared and the puzzle counts as solved.
  for (int k = 1; k <= FPuzzleFrame->PositionCount(); ++k) {
    if (FColors[k] != FInitialColors[k]) return false;
  }
  return true;
}

void TPuzzle::Permute(int circle, TTurnDirection direction) {
  FPuzzleFrame->Permute(FColors, circle, direction);
}

void TPuzzle::ShowInitial() {
  if (!AcceptsCommands()) return;
  FSavedColors = FColors;
  FColors = FInitialColors;
  FShowingInitial = true;
  Redraw();
  if (FEvents) FEvents->SelectionChanged();
}

void TPuzzle::RestoreColors() {
  // The guard is the showing flag, not AcceptsCommands, because showing the initial order itself
  // makes AcceptsCommands false.
  if (!FShowingInitial) return;
  FColors = FSavedColors;
  FShowingInitial = false;
  Redraw();
  if (FEvents) FEvents->SelectionChanged();
}

void TPuzzle::PutColors(const TByteTable<>& colors) {
  if (!AcceptsCommands()) return;
  FColors = colors;
  Redraw();
  if (FEvents) FEvents->ColorsPut();
}
