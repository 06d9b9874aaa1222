#include "content/DesignGeometry.h"

#include "platform/gdi/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

int CircleLine(const TDesign& design, int circle) {
  const std::vector<int>& lines = design.Lines.Circles;
  if (circle < 1 || lines.empty()) return design.Lines.Places;
  return lines.at(static_cast<std::size_t>(std::min<int>(circle, static_cast<int>(lines.size())) - 1));
}

std::string Pixels(double value) {
  std::ostringstream out;
  out.precision(3);
  out << value;
  return out.str();
}

// Two positions whose pieces would overlap: the places of two rings that nearly meet without being
// one place, or neighbours on a ring too close for pieces of this size.
void CheckPiecesApart(const TDesign& design, const TBaseGeometry& base) {
  const double piece = base.Design().BallRadius;
  for (int p = 1; p <= base.PositionCount(); ++p)
    for (int q = p + 1; q <= base.PositionCount(); ++q) {
      TPointF a = base.Position(p), b = base.Position(q);
      double apart = std::hypot(a.X - b.X, a.Y - b.Y);
      if (apart >= 2 * piece) continue;
      int ca = base.CirclesAt(p).front(), cb = base.CirclesAt(q).front();
      for (int c : base.CirclesAt(q))
        if (std::count(base.CirclesAt(p).begin(), base.CirclesAt(p).end(), c))
          throw EDesign(design.Source, design.Lines.PieceSize,
                        "neighbouring pieces of circle " + std::to_string(c) + " overlap (places " +
                            Pixels(apart) + " pixels apart, pieces " + Pixels(2 * piece) +
                            " across): make the pieces smaller");
      throw EDesign(design.Source, CircleLine(design, std::max(ca, cb)),
                    "places of circles " + std::to_string(std::min(ca, cb)) + " and " +
                        std::to_string(std::max(ca, cb)) + " nearly coincide (" + Pixels(apart) +
                        " pixels apart) without being one place");
    }
}

void CheckCellSize(const TDesign& design) {
  const auto cell = static_cast<uint64_t>(design.Base.CellSize);
  if (cell * cell > MaxPicturePixels)
    throw EDesign(design.Source, design.Lines.Radius,
                  "a circle's picture of " + std::to_string(cell) + " pixels square is over the limit of " +
                      std::to_string(MaxPicturePixels) + " pixels");
}

void CheckPictureSize(const TDesign& design, const TBaseGeometry& base) {
  const auto width = static_cast<uint64_t>(base.PictureWidth()),
             height = static_cast<uint64_t>(base.PictureHeight());
  if (width * height > MaxPicturePixels)
    throw EDesign(design.Source, design.Lines.Spacing,
                  "the puzzle's picture of " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels is over the limit of " + std::to_string(MaxPicturePixels) + " pixels");
}

} // namespace

TBaseGeometry BuildBase(const TDesign& design) {
  CheckCellSize(design);
  try {
    TBaseGeometry base(design.Base);
    CheckPictureSize(design, base);
    CheckPiecesApart(design, base);
    return base;
  } catch (const EBaseGeometry& e) {
    throw EDesign(design.Source, CircleLine(design, e.Circle), e.what());
  }
}
