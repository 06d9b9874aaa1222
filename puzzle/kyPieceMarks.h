#pragma once
// Marks for playing without telling colours apart: a small dark shape with a light edge, one shape
// for each colour a code shows (dot, ring, cross, bar, triangle, square, diamond, star for codes
// 0..7; a code above 7 shows the colour of its low three bits and so takes that code's shape). The
// shapes differ in outline, so they read in greyscale and over any colour of piece.
//
// The puzzle draws them over the composed picture, one on every piece, at the point the skin found
// for the piece's label in the frame drawn (kyLabelAreas.h).

#include "platform/gdi/Geometry.h"

#include <array>
#include <cstdint>
#include <vector>

class TBitmap;

enum class TMarkShape { Dot, Ring, Cross, Bar, Triangle, Square, Diamond, Star };
constexpr int MarkShapeCount = 8;

TMarkShape MarkShapeOf(uint8_t code);

// The marks of one size, each made once as a small picture of coverage and grey values.
class TPieceMarks {
public:
  // The smallest radius a mark is made with: below it no two shapes could be told apart.
  static constexpr int MinRadius = 3;
  // The largest: plain to see on any piece, and quick to make.
  static constexpr int MaxRadius = 40;

  // Marks that reach `radius` pixels from their centre, edge included (within MinRadius..MaxRadius).
  explicit TPieceMarks(int radius);
  // The radius of the marks for pieces that hold a disc of pieceRadius pixels around their centre:
  // a little over half of it, so the piece's colour still rings the mark, within MinRadius..MaxRadius.
  static int RadiusFor(int pieceRadius);

  int Radius() const { return FRadius; }
  // Draws the shape of `code` centred on `centre` over a 24-bit picture; what falls outside the
  // picture is left out. A code of 255 draws nothing.
  void Draw(TBitmap& target, TPoint centre, uint8_t code) const;

private:
  // One pixel of a mark: how much it covers (0..255) and its grey value already multiplied by that.
  struct TStampPixel {
    uint8_t Cover = 0;
    uint8_t Grey = 0;
  };
  // A mark's square of (2 Radius + 1)^2 pixels, with each row's first and last covered pixel.
  struct TStamp {
    std::vector<TStampPixel> Pixels;
    std::vector<int> First, Last;
  };

  TStamp MakeStamp(TMarkShape shape) const;

  int FRadius = MinRadius;
  std::array<TStamp, MarkShapeCount> FStamps;
};
