#pragma once
// A loaded puzzle and its play state. The file's contents are read into a side object and installed
// only when the whole file has been read, so a read that fails part-way leaves an empty puzzle that
// answers Loaded() false: the caller must not lay out, draw, tangle, turn or re-skin it.
//
// The state is kept apart by lifetime:
//  - what the file said (constant once read): Edition, Version, Playable, Base, PuzzleFrame,
//    InitialColors;
//  - the play state (what a game changes): Colors, SavedColors, Tangled;
//  - the interaction state (not part of a game): Selected, Busy;
//  - the drawing state, rebuildable at any time from the play state and the skin: the skin reference,
//    BackImage, RegionFragment and each circle's Left, Top and LastFrame.

#include "platform/rtl/CheckedArray.h"
#include "puzzle/kyBase.h"
#include "puzzle/kyFrame.h"
#include "puzzle/kyObject.h"

#include <cstdint>
#include <memory>
#include <string>

class TSkin;

class TPuzzle : public TkyObject {
public:
  // The only playable file format version.
  static constexpr uint8_t PlayableVersion = 1;

  void ReadData(TByteFile& file) override;

  // What the file said.
  bool Loaded() const { return FLoaded; }
  uint8_t Edition() const { return FEdition; }
  uint8_t Version() const { return FVersion; }
  bool Playable() const { return FPlayable; }
  const TBase& Base() const { return *FBase; }
  const TFrame& PuzzleFrame() const { return *FPuzzleFrame; }
  const TByteTable<>& InitialColors() const { return FInitialColors; }
  // The mask that hides a version-1 file's turn tables: the sum of all 256 initial colours, modulo 256.
  uint8_t TableMask() const;

  // The play state.
  const TByteTable<>& Colors() const { return FColors; }
  const TByteTable<>& SavedColors() const { return FSavedColors; }
  bool Tangled() const { return FTangled; }
  // True when positions 1..PositionCount hold their initial colours; colours are compared, not pieces.
  bool IsSolved() const;
  // One turn of the colour state, without animation.
  void Permute(int circle, TTurnDirection direction);
  // Shows the initial order while the current order is put aside, and brings it back.
  void ShowInitial();
  void RestoreColors();

  // The interaction state.
  int Selected() const { return FSelected; }
  bool Busy() const { return FBusy; }

  // The drawing state. The skin is not owned; the main window attaches it before any layout.
  const TSkin* Skin() const { return FSkin; }
  void SetSkin(const TSkin* skin) { FSkin = skin; }
  int BackImage() const { return FBackImage; }
  const std::string& RegionFragment() const { return FRegionFragment; }
  // Draws the whole puzzle in its current colours.
  void Redraw();

private:
  void ForgetContents();
  void AfterRead();

  // What the file said.
  bool FLoaded = false;
  uint8_t FEdition = 0;
  uint8_t FVersion = 0;
  bool FPlayable = false;
  std::unique_ptr<TBase> FBase = std::make_unique<TBase>();
  std::unique_ptr<TFrame> FPuzzleFrame = std::make_unique<TFrame>();
  TByteTable<> FInitialColors;

  // The play state.
  TByteTable<> FColors;
  TByteTable<> FSavedColors;
  bool FTangled = false;

  // The interaction state.
  int FSelected = 0; // circle 1..8, 0 for none
  bool FBusy = false; // a turn animation runs

  // The drawing state.
  const TSkin* FSkin = nullptr;
  int FBackImage = 2; // the hidden image, which receives the next picture
  std::string FRegionFragment;
};
