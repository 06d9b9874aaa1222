/*
 * Loads a skin's description and the pictures of its frames, then serves them by signed frame
 * index. ReadText parses every field into locals and commits them only after the whole description
 * has read. LoadPictures uses the committed FrameCount, CellSize and slot tables to load each
 * frame's shading, opacity and label pictures and to find the piece areas in the label picture. If
 * any frame fails, the earlier frames stay untouched. The accessors pass a frame through
 * StoredFrame, which maps negative indices onto loaded frames, so those frames need no pictures of
 * their own.
 */
#include "skins/kySkin.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BmpFile.h"
#include "platform/gdi/JpegFile.h"
#include "platform/rtl/Arith.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/TextFile.h"

#include <algorithm>

struct TSkin::TFramePictures {
  TBitmap Pict;
  TBitmap Alfa;
  TBitmap Beta;
  std::vector<TLabelArea> Areas;
};

namespace {

// "00".."09", "10", ..., "127".
std::string FrameNumber(int frame) {
  // Frame 7 gives "07" and frame 12 gives "12"; numbers from 10 up get no padding.
  return (frame < 10 ? "0" : "") + std::to_string(frame);
}

void CheckSize(const TBitmap& picture, const std::string& fileName, int32_t cellSize) {
  if (picture.Width() < cellSize || picture.Height() < cellSize)
    throw EInvalidSkin("The picture " + fileName + " is smaller than the skin's cell of " +
                       std::to_string(cellSize) + " x " + std::to_string(cellSize) + " pixels.");
}

// Opacity and label pictures are read as their stored pixel indices, so they must keep them.
TBitmap LoadIndexPicture(const std::string& fileName, int32_t cellSize) {
  TBitmap picture = LoadBmpFile(fileName);
  if (picture.PixelFormat() != TPixelFormat::pf8bit)
    throw EInvalidSkin("The picture " + fileName + " does not store 8-bit pixel indices.");
  CheckSize(picture, fileName, cellSize);
  return picture;
}

TBitmap LoadShadingPicture(const std::string& fileName, int32_t cellSize) {
  TBitmap picture = LoadJpegGrayFile(fileName);
  CheckSize(picture, fileName, cellSize);
  return picture;
}

} // namespace

// -1 stands for "no area seen yet", so the first area's radius is taken as it is. With no areas at
// all, the max turns the -1 into 0.
int TSkin::SmallestRadius(const std::vector<TFramePictures>& frames) {
  int smallest = -1;
  for (const TFramePictures& frame : frames) {
    for (const TLabelArea& area : frame.Areas)
      smallest = smallest < 0 ? area.Radius : std::min<int>(smallest, area.Radius);
  }
  return std::max(smallest, 0);
}

TSkin::TSkin() = default;

TSkin::~TSkin() {
  FreePictures();
}

void TSkin::ReadText(TTextFile& file) {
  FValid = false;
  FVersion = static_cast<uint8_t>(file.ReadInteger());
  file.ReadLn();
  // A wrong version stops here, before the remaining lines are read, so every field except Valid
  // and Version keeps its value.
  if (FVersion != AcceptedVersion) return;

  // Read everything aside first, so that a description that fails half-way changes nothing but Valid.
  auto readLine = [&file] {
    const int32_t value = file.ReadInteger();
    file.ReadLn();
    return value;
  };
  const int32_t frameCount = readLine();
  const int32_t cellSize = readLine();
  const int32_t uStepX = readLine();
  const int32_t uStepY = readLine();
  const int32_t vStepX = readLine();
  const int32_t vStepY = readLine();
  const bool frameDirection = readLine() != 0;
  const int32_t ellipseInset = readLine();
  const int32_t ellipseOutset = readLine();

  // Index 1 is filled first: the first table line belongs to side true and the second to side
  // false. Each line holds SlotCount labels, and the label is the index while the slot is the
  // value.
  TCheckedArray<TByteTable<>, 0, 1> slotTables;
  for (const int side : {1, 0}) {
    for (int slot = 1; slot <= FBase.SlotCount; ++slot) {
      const int32_t label = file.ReadInteger();
      // An out-of-range label raises here, before anything is committed, so Valid stays false.
      CheckRange(label, 0, 255);
      // A label listed twice keeps the later slot.
      slotTables[side][label] = static_cast<uint8_t>(slot);
    }
    file.ReadLn();
  }

  // This point is reached only after every read has succeeded, which makes the commit
  // all-or-nothing.
  FFrameCount = frameCount;
  FCellSize = cellSize;
  FUStepX = uStepX;
  FUStepY = uStepY;
  FVStepX = vStepX;
  FVStepY = vStepY;
  FFrameDirection = frameDirection;
  FEllipseInset = ellipseInset;
  FEllipseOutset = ellipseOutset;
  FSlotTables = slotTables;
  FValid = true;
}

void TSkin::LoadPictures(const std::string& folder) {
  if (FFrameCount < 1 || FFrameCount > MaxFrames)
    throw EInvalidSkin("The skin in " + folder + " has " + std::to_string(FFrameCount) +
                       " frames; a skin has 1 to 128 frames.");
  if (FCellSize < 1)
    throw EInvalidSkin("The skin in " + folder + " has a cell size of " + std::to_string(FCellSize) +
                       " pixels; it must be at least 1.");

  // The pieces are the labels a slot table lists; the rest of a label picture (the track, the
  // background) carries no mark.
  TByteTable<bool> pieces;
  // A label counts as a piece if either side's table gives it a nonzero slot.
  for (int label = 0; label < 256; ++label)
    pieces[label] = FSlotTables[0][label] != 0 || FSlotTables[1][label] != 0;

  // Frames are collected in a local vector, so an exception from any loader leaves FFrames as it
  // was.
  std::vector<TFramePictures> frames;
  frames.reserve(static_cast<std::size_t>(FFrameCount));
  for (int i = 0; i < FFrameCount; ++i) {
    const std::string number = FrameNumber(i);
    TFramePictures pictures;
    pictures.Pict = LoadShadingPicture(ResolveFileName(folder + "Pict" + number + ".jpg"), FCellSize);
    pictures.Alfa = LoadIndexPicture(ResolveFileName(folder + "Alfa" + number + ".bmp"), FCellSize);
    pictures.Beta = LoadIndexPicture(ResolveFileName(folder + "Beta" + number + ".bmp"), FCellSize);
    pictures.Areas = FindLabelAreas(pictures.Beta, FCellSize, pieces);
    frames.push_back(std::move(pictures));
  }
  FFrames = std::move(frames);
  // Recomputed after the swap, so the radius always matches the frames now held.
  FSmallestPieceRadius = SmallestRadius(FFrames);
}

void TSkin::FreePictures() {
  FFrames.clear();
  FSmallestPieceRadius = 0;
}

std::size_t TSkin::PictureBytes() const {
  std::size_t bytes = 0;
  for (const TFramePictures& frame : FFrames) {
    for (const TBitmap* picture : {&frame.Pict, &frame.Alfa, &frame.Beta})
      bytes += static_cast<std::size_t>(picture->RowBytes()) * static_cast<std::size_t>(picture->Height());
  }
  return bytes;
}

int TSkin::StoredFrame(int frame) const {
  CheckRange(frame, -128, 127);
  // The count of loaded frames is used here, not FFrameCount, so with no pictures loaded every
  // index has no picture.
  const int loaded = static_cast<int>(FFrames.size());
  if (frame >= 0) return frame < loaded ? frame : -1;
  // Frame -k shows frame FrameCount-k for k in 1..FrameCount-1; -FrameCount and beyond show nothing.
  const int stored = loaded + frame;
  // With 8 frames loaded, -3 gives 5, while -8 gives 0 and is refused because 0 is not above 0.
  return stored > 0 ? stored : -1;
}

const TBitmap* TSkin::Pict(int frame) const {
  const int stored = StoredFrame(frame);
  return stored < 0 ? nullptr : &FFrames[static_cast<std::size_t>(stored)].Pict;
}

const TBitmap* TSkin::Alfa(int frame) const {
  const int stored = StoredFrame(frame);
  return stored < 0 ? nullptr : &FFrames[static_cast<std::size_t>(stored)].Alfa;
}

const TBitmap* TSkin::Beta(int frame) const {
  const int stored = StoredFrame(frame);
  return stored < 0 ? nullptr : &FFrames[static_cast<std::size_t>(stored)].Beta;
}

const std::vector<TLabelArea>& TSkin::LabelAreas(int frame) const {
  // A static empty vector lets a frame without pictures still return a reference.
  static const std::vector<TLabelArea> none;
  const int stored = StoredFrame(frame);
  return stored < 0 ? none : FFrames[static_cast<std::size_t>(stored)].Areas;
}

TPoint TSkin::CirclePosition(int u, int v) const {
  // With u=2, v=1, UStepX=10 and VStepX=5, x is 25; an overflow in any product or sum raises.
  const int32_t x = CheckedAdd(CheckedMul(u, FUStepX), CheckedMul(v, FVStepX));
  const int32_t y = CheckedAdd(CheckedMul(u, FUStepY), CheckedMul(v, FVStepY));
  return {x, y};
}
