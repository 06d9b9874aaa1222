#pragma once
// A loaded puzzle and its play state. The file's contents are read into a side object and installed
// only when the whole file has been read, so a read that fails part-way leaves an empty puzzle that
// answers Loaded() false: the caller must not lay out, draw, tangle, turn or re-skin it.
//
// The state is kept apart by lifetime:
//  - what the file said (constant once read): Edition, Version, Playable, Base, PuzzleFrame,
//    InitialColors;
//  - the play state (what a game changes): Colors, SavedColors, Tangled;
//  - the interaction state (not part of a game): Selected, Busy, ShowingInitial;
//  - the drawing state, rebuildable at any time from the play state and the skin: the skin reference,
//    BackImage, RegionFragment, each circle's Left, Top and LastFrame, and whether marks are drawn.

#include "model/kyBase.h"
#include "model/kyObject.h"
#include "platform/gdi/Color.h"
#include "platform/gdi/Geometry.h"
#include "platform/rtl/CheckedArray.h"
#include "puzzle/kyFrame.h"

#include <cstdint>
#include <memory>
#include <string>

class TPieceMarks;
class TPuzzleEvents;
class TPuzzleHost;
class TPuzzleSurface;
class TSkin;

class TPuzzle : public TkyObject {
public:
  // The only playable file format version.
  static constexpr uint8_t PlayableVersion = 1;

  // A puzzle drawn nowhere: the model alone, for tools and tests; Redraw does nothing.
  TPuzzle();
  // A puzzle that draws into a pair of pictures: the second is hidden and receives the first picture.
  // The pictures are not owned and must outlive it.
  TPuzzle(TPuzzleSurface& image1, TPuzzleSurface& image2);
  ~TPuzzle() override;

  void ReadData(TByteFile& file) override;

  // What the file said.
  bool Loaded() const { return FLoaded; }
  uint8_t Edition() const { return FEdition; }
  uint8_t Version() const { return FVersion; }
  bool Playable() const { return FPlayable; }
  const TBase& Base() const { return *FBase; }
  const TFrame& PuzzleFrame() const { return *FPuzzleFrame; }
  const TByteTable<>& InitialColors() const { return FInitialColors; }
  // The mask that hides a version-1 file's turn tables (model/kyTableMask.h).
  uint8_t TableMask() const;

  // The play state.
  const TByteTable<>& Colors() const { return FColors; }
  const TByteTable<>& SavedColors() const { return FSavedColors; }
  bool Tangled() const { return FTangled; }
  // True when positions 1..PositionCount hold their initial colours; colours are compared, not pieces.
  bool IsSolved() const;
  // One turn of the colour state, without animation.
  void Permute(int circle, TTurnDirection direction);
  // Shows the initial order while the current order is put aside in SavedColors, and brings it
  // back. ShowInitial does nothing unless AcceptsCommands; RestoreColors does nothing unless the
  // initial order is on show, so a release whose press was refused leaves the colours alone.
  void ShowInitial();
  void RestoreColors();
  // Puts the colours of another moment of the game at once (a restart, or taking one back) and
  // redraws; nothing unless AcceptsCommands.
  void PutColors(const TByteTable<>& colors);

  // The interaction state.
  int Selected() const { return FSelected; }
  // True while the scramble, a turn or the celebration runs: nothing may change the puzzle then.
  bool Busy() const { return FBusy; }
  // True from ShowInitial to RestoreColors: the colours on show are not the game's.
  bool ShowingInitial() const { return FShowingInitial; }
  // The one answer to "may the player's commands change the puzzle now": no animation runs and the
  // game's own colours are on show. Turns, Show, restarts and tangling all ask it.
  bool AcceptsCommands() const { return !FBusy && !FShowingInitial; }

  // The drawing state. The skin is not owned; the main window attaches it before any layout.
  const TSkin* Skin() const { return FSkin; }
  void SetSkin(const TSkin* skin) { FSkin = skin; }
  // The colour behind the circles (the main window's BackColor).
  TColor BackColor() const { return FBackColor; }
  void SetBackColor(TColor color) { FBackColor = color; }
  // Picture 1 or 2 (nullptr for a puzzle drawn nowhere); another number is a range error.
  TPuzzleSurface* Image(int number) const { return FImages[number]; }
  // The picture that is hidden and receives the next picture, and the one on show: 1 or 2.
  int BackImage() const { return FBackImage; }
  int FrontImage() const { return 3 - FBackImage; }
  // Where the picture's top-left corner lies in the coordinates of the outline that RegionFragment
  // is part of; (0, 0) until set. The next layout uses it.
  void SetRegionOrigin(TPoint origin) { FRegionOrigin = origin; }
  // One ellipse line of the region language per circle, each after a carriage return and line feed,
  // in the outline's coordinates.
  const std::string& RegionFragment() const { return FRegionFragment; }
  // The size of the puzzle picture that the last layout gave.
  TSize PictureSize() const { return FPictureSize; }
  // Marks on the pieces (kyPieceMarks.h), drawn over every circle after it is composed. Switching
  // them redraws at once; during a turn, the turn's next frame redraws the whole picture, and the
  // scramble and the celebration redraw every circle in every frame anyway.
  bool Marks() const { return FMarks; }
  void SetMarks(bool marks);

  // Places the circles from the skin's lattice steps, shifting them so the smallest Left and Top are
  // 0, rebuilds RegionFragment and sizes both pictures (24 bits a pixel). A puzzle without circles
  // has no extent: that raises "Integer overflow" and leaves both pictures empty.
  void Layout();
  // Clears the hidden picture, draws every circle at rest and flips.
  void Redraw();
  // Composes circle 1..8 at frame -128..127 into the hidden picture with slot table 0 or 1 and a
  // shade (0..255, or -1 for none), erasing first what the circle's last frame covered. No flip.
  void DrawCircle(int circle, int frame, int slotTable, int shade);
  // Shows the hidden image at once and hides the other.
  void Flip();
  // Copies the visible picture into the hidden one, so that one circle can be drawn over the rest.
  void CopyFrontToBack();

  // Play (kyPuzzlePlay.cpp). The host is the window that shows the puzzle, not owned; without one the
  // puzzle does not animate, tangle or select.
  TPuzzleHost* Host() const { return FHost; }
  void SetHost(TPuzzleHost* host) { FHost = host; }
  // Where the puzzle reports what happened to it (kyPuzzleEvents.h), not owned; none by default.
  TPuzzleEvents* Events() const { return FEvents; }
  void SetEvents(TPuzzleEvents* events) { FEvents = events; }
  // True for a playable file; otherwise the host shows the version message and the About window.
  bool CheckPlayable();
  // The animated turn of the selected circle; nothing unless AcceptsCommands, a circle selected,
  // Tangled and playable. The last frame is followed by the check for a solved puzzle.
  void Turn(TTurnDirection direction);
  // The same animated turn of a given circle 1..CircleCount, whatever is selected; the selection
  // stays as it is.
  void TurnCircle(int circle, TTurnDirection direction);
  // 1000 silent random turns, then the scramble to the drum, at least 1750 ms; sets Tangled. Nothing
  // unless AcceptsCommands.
  void Tangle();
  // After a turn: the success sequence when the tangled puzzle is solved.
  void CheckSolved();
  // The applause and the brightening of all circles, at least 3000 ms.
  void Celebrate();
  void DrawCircleAndFlip(int circle, int frame, int shade, int slotTable);
  // Every circle at rest with a shade, a flip, and the wait for the next 30 ms deadline.
  void DrawAllPaced(uint32_t& deadline, int shade);
  // Milliseconds each frame of a turn shows: 2000 / TurnsPerRevolution / FrameCount, rounded half to
  // even; "Division by zero" when either count is 0.
  uint32_t TurnFrameDelay() const;

  // Selection by the pointer (kyPuzzlePlay.cpp): the distance from a point of the picture to the
  // centre of circle 1..8's cell, the selection that follows the pointer while tangled, and making a
  // circle (0 for none) the selection with its pointer shape.
  double CentreDistance(int circle, double x, double y) const;
  void PointerMoved(int x, int y);
  void SelectCircle(int circle);

private:
  void RandomTurn();
  void DrawTurnFrame(int circle, int frame, int slotTable);
  // The marks of a circle just composed at a frame with a slot table.
  void DrawMarks(const TCircle& circle, int frame, int slotTable);
  // The hidden picture drawn anew with every circle but one at rest, for a turn frame of that circle
  // after the marks were switched.
  void RedrawAllBut(int circle);
  void ApplyTurn(int circle, TTurnDirection direction);

  // Loaded, with a skin and two pictures to draw into.
  bool Drawable() const;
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
  int FSelected = 0;            // circle 1..8, 0 for none
  bool FBusy = false;           // the scramble, a turn or the celebration runs
  bool FShowingInitial = false; // the initial order is on show, the game's colours in FSavedColors

  // The drawing state.
  const TSkin* FSkin = nullptr;
  TCheckedArray<TPuzzleSurface*, 1, 2> FImages{};
  TColor FBackColor = clBlack;
  int FBackImage = 2; // the hidden image, which receives the next picture
  TPoint FRegionOrigin;
  std::string FRegionFragment;
  TSize FPictureSize;
  bool FMarks = false;
  // The marks were switched while an animation ran: the picture still shows them as they were.
  bool FMarksStale = false;
  // The marks of the skin's piece size, made when first drawn.
  std::unique_ptr<TPieceMarks> FPieceMarks;

  // The window that shows the puzzle while it plays, and the receiver of what happens to it.
  TPuzzleHost* FHost = nullptr;
  TPuzzleEvents* FEvents = nullptr;
};
