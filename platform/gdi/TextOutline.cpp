#include "platform/gdi/TextOutline.h"

#include "platform/gdi/FontEngine.h"

std::optional<TRegion> TextOutlineRegion(const std::string& text, const TLogFont& font, TBkMode mode) {
  if (text.empty())
    return std::nullopt;
  const TTextLayout layout(font, text);
  // Every run of set pixels in a glyph row becomes a one-row rectangle; glyphs that overlap (italic,
  // rotated or bold text) simply overlap, and the region takes their union.
  std::vector<TRect> runs;
  layout.Render(0, 0, TGlyphRender::Mono, [&](const TRenderedGlyph& g) {
    for (int row = 0; row < g.Rows; ++row) {
      const uint8_t* bits = g.Buffer + static_cast<std::ptrdiff_t>(row) * g.Pitch;
      const int y = g.Top + row;
      int start = -1;
      for (int col = 0; col <= g.Width; ++col) {
        const bool set = col < g.Width && (bits[col >> 3] & (0x80 >> (col & 7)));
        if (set && start < 0)
          start = col;
        else if (!set && start >= 0) {
          runs.push_back({g.Left + start, y, g.Left + col, y + 1});
          start = -1;
        }
      }
    }
  });
  TRegion outline = TRegion::FromRects(runs);
  auto addBox = [&](const TRect& textRect) {
    if (!textRect.IsEmpty())
      outline.CombineWith(TRegion::Polygon(layout.DeviceCorners(textRect, 0, 0), TFillMode::Winding), TCombineMode::Or);
  };
  if (mode == TBkMode::Opaque)
    addBox({0, 0, layout.Width(), layout.Metric().Height});
  addBox(layout.UnderlineRect());
  addBox(layout.StrikeOutRect());
  if (outline.IsEmpty())
    return std::nullopt;
  return outline;
}
