#include "skins/kyLabelAreas.h"

#include "platform/gdi/Bitmap.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <cstring>

namespace {

// What one pass over the picture gathers per label: how many pixels carry it and the sums of their
// coordinates.
struct TLabelSums {
  int64_t Count = 0;
  int64_t SumX = 0;
  int64_t SumY = 0;
};

// The centroid of a label's area, and whether the area misses it.
struct TLabelCentre {
  int X = 0;
  int Y = 0;
  bool Outside = false;
  int NearX = 0;
  int NearY = 0;
};

// The label of a pixel, or -1 outside the cell.
int LabelAt(const TBitmap& labels, int cell, int x, int y) {
  if (x < 0 || y < 0 || x >= cell || y >= cell) return -1;
  return labels.ScanLine(y)[x];
}

uint64_t Load8(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Rows are read in runs of one label, so a piece costs one addition a run, not three a pixel.
void SumRuns(const TBitmap& labels, int cell, const TByteTable<bool>& wanted, TByteTable<TLabelSums>& sums) {
  for (int y = 0; y < cell; ++y) {
    const uint8_t* row = labels.ScanLine(y);
    int start = 0;
    while (start < cell) {
      const uint8_t label = row[start];
      // Eight pixels at a time while they all carry the label, then one at a time.
      const uint64_t eight = 0x0101010101010101ull * label;
      int end = start + 1;
      while (end + 8 <= cell && Load8(row + end) == eight)
        end += 8;
      while (end < cell && row[end] == label)
        ++end;
      if (wanted.Data()[label]) {
        TLabelSums& s = sums.Data()[label];
        const int64_t n = end - start;
        s.Count += n;
        // start + (start + 1) + ... + (end - 1); n * (2 start + n - 1) is always even.
        s.SumX += n * (start + end - 1) / 2;
        s.SumY += n * y;
      }
      start = end;
    }
  }
}

// Moves each centre that its area does not hold (an area such as a crescent) to the area's pixel
// nearest to it, all of them in one more pass, taken only when some area needs it.
void MoveCentresInside(const TBitmap& labels, int cell, TByteTable<TLabelCentre>& centres) {
  TByteTable<int64_t> best;
  best.Fill(-1);
  for (int py = 0; py < cell; ++py) {
    const uint8_t* row = labels.ScanLine(py);
    for (int px = 0; px < cell; ++px) {
      TLabelCentre& c = centres.Data()[row[px]];
      if (!c.Outside) continue;
      const int64_t d = int64_t(px - c.X) * (px - c.X) + int64_t(py - c.Y) * (py - c.Y);
      int64_t& b = best.Data()[row[px]];
      if (b < 0 || d < b) {
        b = d;
        c.NearX = px;
        c.NearY = py;
      }
    }
  }
  for (TLabelCentre& c : centres) {
    if (!c.Outside) continue;
    c.X = c.NearX;
    c.Y = c.NearY;
  }
}

// The radius of the largest disc about (x, y) whose pixels all carry the label and lie in the cell,
// grown one pixel of radius at a time. For every row the disc's half-width so far is kept, and a
// ring only reads the pixels it adds, so the growth reads about as many pixels as the disc holds and
// takes no square root.
int InscribedRadius(const TBitmap& labels, int cell, uint8_t label, int x, int y) {
  // reach[cell + dy]: the largest dx checked on row y + dy, -1 for none.
  std::vector<int> reach(static_cast<std::size_t>(2 * cell + 1), -1);
  for (int r = 1; r <= cell; ++r) {
    for (int dy = -r; dy <= r; ++dy) {
      int& done = reach[static_cast<std::size_t>(cell + dy)];
      if ((done + 1) * (done + 1) + dy * dy > r * r) continue; // the ring adds nothing to this row
      if (y + dy < 0 || y + dy >= cell) return r - 1;
      const uint8_t* row = labels.ScanLine(y + dy);
      while ((done + 1) * (done + 1) + dy * dy <= r * r) {
        const int dx = ++done;
        if (x - dx < 0 || x + dx >= cell || row[x + dx] != label || row[x - dx] != label) return r - 1;
      }
    }
  }
  return cell;
}

} // namespace

std::vector<TLabelArea> FindLabelAreas(const TBitmap& labels, int cell, const TByteTable<bool>& wanted) {
  if (labels.PixelFormat() != TPixelFormat::pf8bit || cell < 0 || labels.Width() < cell ||
      labels.Height() < cell || cell > INT16_MAX)
    throw ERangeError();
  TByteTable<TLabelSums> sums;
  SumRuns(labels, cell, wanted, sums);

  TByteTable<TLabelCentre> centres;
  bool anyOutside = false;
  for (int label = 0; label < 256; ++label) {
    const TLabelSums& s = sums[label];
    if (s.Count == 0) continue;
    TLabelCentre& c = centres[label];
    c.X = static_cast<int>((2 * s.SumX + s.Count) / (2 * s.Count));
    c.Y = static_cast<int>((2 * s.SumY + s.Count) / (2 * s.Count));
    c.Outside = LabelAt(labels, cell, c.X, c.Y) != label;
    anyOutside = anyOutside || c.Outside;
  }
  if (anyOutside) MoveCentresInside(labels, cell, centres);

  std::vector<TLabelArea> areas;
  for (int label = 0; label < 256; ++label) {
    if (sums[label].Count == 0) continue;
    const TLabelCentre& c = centres[label];
    const int radius = InscribedRadius(labels, cell, static_cast<uint8_t>(label), c.X, c.Y);
    areas.push_back({static_cast<uint8_t>(label), static_cast<int16_t>(c.X), static_cast<int16_t>(c.Y),
                     static_cast<int16_t>(radius)});
  }
  return areas;
}
