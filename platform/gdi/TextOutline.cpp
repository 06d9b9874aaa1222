#include "platform/gdi/TextOutline.h"

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/SpanBuilder.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace {

// The first column at or after from whose bit (most significant first) is set, or clear; width when
// there is none. Whole bytes are skipped at once.
int NextBit(const uint8_t* bits, int from, int width, bool set) {
  for (int byte = from >> 3, limit = (width + 7) >> 3; byte < limit; ++byte) {
    unsigned v = set ? bits[byte] : static_cast<uint8_t>(~bits[byte]);
    if (byte == from >> 3) v &= 0xFFu >> (from & 7);
    if (v) return std::min(width, byte * 8 + std::countl_zero(static_cast<uint8_t>(v)));
  }
  return width;
}

} // namespace

std::optional<TRegion> TextOutlineRegion(const std::string& text, const TLogFont& font, TBkMode mode) {
  if (text.empty()) return std::nullopt;
  const TTextLayout layout(font, text);
  // Every run of set pixels in a glyph row is collected; glyphs that overlap (italic, rotated or bold
  // text) simply overlap, and the span builder merges them. Runs are sorted into rows by counting, so
  // the region is made from banded rows without a general sort.
  struct TRun {
    int Y, Left, Right;
  };
  std::vector<TRun> runs;
  int top = INT_MAX, bottom = INT_MIN;
  layout.Render(0, 0, TGlyphRender::Mono, [&](const TRenderedGlyph& g) {
    top = std::min(top, g.Top);
    bottom = std::max(bottom, g.Top + g.Rows);
    for (int row = 0; row < g.Rows; ++row) {
      const uint8_t* bits = g.Buffer + static_cast<std::ptrdiff_t>(row) * g.Pitch;
      for (int col = NextBit(bits, 0, g.Width, true); col < g.Width;) {
        const int end = NextBit(bits, col, g.Width, false);
        runs.push_back({g.Top + row, g.Left + col, g.Left + end});
        col = NextBit(bits, end, g.Width, true);
      }
    }
  });
  TSpanBuilder spans;
  if (!runs.empty()) {
    std::vector<int> rowStart(static_cast<std::size_t>(bottom - top) + 1, 0);
    for (const TRun& r : runs)
      ++rowStart[static_cast<std::size_t>(r.Y - top) + 1];
    for (std::size_t i = 1; i < rowStart.size(); ++i)
      rowStart[i] += rowStart[i - 1];
    std::vector<TRun> sorted(runs.size());
    std::vector<int> next(rowStart.begin(), rowStart.end() - 1);
    for (const TRun& r : runs)
      sorted[static_cast<std::size_t>(next[static_cast<std::size_t>(r.Y - top)]++)] = r;
    int row = INT_MIN;
    for (const TRun& r : sorted) {
      if (r.Y != row) spans.BeginRow(row = r.Y);
      spans.AddSpan(r.Left, r.Right);
    }
  }
  TRegion outline = spans.Finish();
  auto addBox = [&](const TRect& textRect) {
    if (!textRect.IsEmpty())
      outline.CombineWith(TRegion::Polygon(layout.DeviceCorners(textRect, 0, 0), TFillMode::Winding),
                          TCombineMode::Or);
  };
  if (mode == TBkMode::Opaque) addBox({0, 0, layout.Width(), layout.Metric().Height});
  addBox(layout.UnderlineRect());
  addBox(layout.StrikeOutRect());
  if (outline.IsEmpty()) return std::nullopt;
  return outline;
}
