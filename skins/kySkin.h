#pragma once
// A skin: the description "Skin.txt" of a skin folder and, for the skin that is shown, the three
// pictures of every animation frame. A skin is read for one puzzle base, whose SlotCount says how many
// labels each slot-table line holds.
//
// Frame indices are signed bytes. Frames 0..FrameCount-1 are loaded from the folder; for k in
// 1..FrameCount-1 frame -k is the very picture of frame FrameCount-k (the same frames played in
// reverse), so the negative frames cost no memory. Every other index in -128..127 has no picture, and
// an index outside that range is a range error.

#include "model/kyBase.h"
#include "model/kyObject.h"
#include "platform/gdi/Geometry.h"
#include "platform/rtl/CheckedArray.h"
#include "platform/rtl/Exceptions.h"
#include "skins/kyLabelAreas.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TBitmap;

// A skin folder whose pictures cannot be used; the message names the folder or the file.
class EInvalidSkin : public Exception {
public:
  explicit EInvalidSkin(const std::string& message) : Exception(message) {}
};

class TSkin : public TkyObject {
public:
  static constexpr uint8_t AcceptedVersion = 1;
  static constexpr int MaxFrames = 128;

  TSkin();
  ~TSkin() override;
  TSkin(const TSkin&) = delete;
  TSkin& operator=(const TSkin&) = delete;

  // The base the description is read for. The skin keeps its own copy, so the puzzle that lent it may
  // go away while the skin stays in use.
  void SetBase(const TBase& base) { FBase = base; }
  const TBase& Base() const { return FBase; }

  // Reads the description. A description whose version is not 1 leaves Valid false and every other
  // field as it was; a description that fails to read (a bad number, a label outside 0..255) raises
  // its error, leaves Valid false and changes nothing else.
  void ReadText(TTextFile& file) override;

  // Loads frames 0..FrameCount-1 from folder (which ends in "/"): "PictNN.jpg", "AlfaNN.bmp" and
  // "BetaNN.bmp", NN the frame number with at least two digits. Nothing is kept unless every picture
  // loads: a FrameCount outside 1..128 or a CellSize below 1 raises EInvalidSkin naming the folder, a
  // picture smaller than CellSize x CellSize, or an opacity or label picture that does not store 8-bit
  // indices, EInvalidSkin naming the file; the picture loaders raise their own errors.
  void LoadPictures(const std::string& folder);
  void FreePictures();
  bool PicturesLoaded() const { return !FFrames.empty(); }
  // The bytes of pixels the loaded pictures hold.
  std::size_t PictureBytes() const;

  // Shading, opacity and label pictures of a frame -128..127; nullptr where there is none. Row r of a
  // picture holds at least CellSize bytes, one per pixel, for every r in 0..CellSize-1.
  const TBitmap* Pict(int frame) const;
  const TBitmap* Alfa(int frame) const;
  const TBitmap* Beta(int frame) const;
  // Where the pieces lie in a frame's label picture: an entry for every label that either slot table
  // lists and the picture holds, found when the pictures load. Empty for a frame without pictures.
  const std::vector<TLabelArea>& LabelAreas(int frame) const;
  // The smallest Radius of all those areas in all frames (0 when there are none): a mark of this
  // radius fits inside every piece wherever it turns.
  int SmallestPieceRadius() const { return FSmallestPieceRadius; }

  bool Valid() const { return FValid; }
  uint8_t Version() const { return FVersion; }
  int32_t FrameCount() const { return FFrameCount; }
  int32_t CellSize() const { return FCellSize; }
  int32_t UStepX() const { return FUStepX; }
  int32_t UStepY() const { return FUStepY; }
  int32_t VStepX() const { return FVStepX; }
  int32_t VStepY() const { return FVStepY; }
  // The turn direction that ascending frame numbers show: false for clockwise (0), true for
  // anticlockwise (1).
  bool FrameDirection() const { return FFrameDirection; }
  int32_t EllipseInset() const { return FEllipseInset; }
  int32_t EllipseOutset() const { return FEllipseOutset; }

  // Side true serves frame 0 and the frames that run in FrameDirection, side false the frames that run
  // against it. Entry L is the slot (1..SlotCount) whose piece label L stands for, 0 when not listed.
  const TByteTable<>& SlotTables(bool side) const { return FSlotTables[side ? 1 : 0]; }
  uint8_t SlotOf(bool side, uint8_t label) const { return SlotTables(side)[label]; }

  // The pixel position of a circle at lattice coordinates (u, v), before the layout shifts the
  // smallest position to 0. A result that does not fit 32 bits raises "Integer overflow".
  TPoint CirclePosition(int u, int v) const;

private:
  struct TFramePictures;

  // Frame 0..FrameCount-1 that a frame index shows, or -1 when it has no picture.
  int StoredFrame(int frame) const;
  static int SmallestRadius(const std::vector<TFramePictures>& frames);

  TBase FBase;

  // The description.
  bool FValid = false;
  uint8_t FVersion = 0;
  int32_t FFrameCount = 0;
  int32_t FCellSize = 0;
  int32_t FUStepX = 0;
  int32_t FUStepY = 0;
  int32_t FVStepX = 0;
  int32_t FVStepY = 0;
  bool FFrameDirection = false;
  int32_t FEllipseInset = 0;
  int32_t FEllipseOutset = 0;
  TCheckedArray<TByteTable<>, 0, 1> FSlotTables;

  // The pictures of frames 0..FrameCount-1, or none.
  std::vector<TFramePictures> FFrames;
  int FSmallestPieceRadius = 0;
};
