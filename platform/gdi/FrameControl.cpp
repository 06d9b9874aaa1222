// The frame controls of TCanvas: caption buttons and the push button in the classic raised look.
#include "platform/gdi/Canvas.h"

#include <algorithm>

namespace {

void Edge(TCanvas& canvas, const TRect& r, TColor topLeft, TColor bottomRight) {
  canvas.FillRect({r.Left, r.Top, r.Right - 1, r.Top + 1}, topLeft);
  canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom - 1}, topLeft);
  canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
  canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
}

TRect Deflated(const TRect& r, int by) {
  return {r.Left + by, r.Top + by, r.Right - by, r.Bottom - by};
}

// A raised face, or a sunken one while pushed, two pixels of edge around the button face colour.
void DrawButtonFace(TCanvas& canvas, const TRect& r, bool pushed) {
  canvas.FillRect(r, clBtnFace);
  if (pushed) {
    Edge(canvas, r, clBtnShadow, clBtnHighlight);
    Edge(canvas, Deflated(r, 1), cl3DDkShadow, cl3DLight);
  } else {
    Edge(canvas, r, cl3DLight, cl3DDkShadow);
    Edge(canvas, Deflated(r, 1), clBtnHighlight, clBtnShadow);
  }
}

// Draws the symbol of a caption button in one colour inside a glyph box of side n.
void DrawCaptionGlyph(TCanvas& canvas, unsigned face, TPoint at, int n, int t, TColor color) {
  auto fill = [&](int left, int top, int right, int bottom) {
    canvas.FillRect({at.X + left, at.Y + top, at.X + right, at.Y + bottom}, color);
  };
  auto window = [&](int left, int top, int size) {
    fill(left, top, left + size, top + t);               // the thick title bar
    fill(left, top, left + 1, top + size);               // left side
    fill(left + size - 1, top, left + size, top + size); // right side
    fill(left, top + size - 1, left + size, top + size); // bottom
  };
  switch (face) {
  case DFCS_CAPTIONCLOSE:
    for (int i = 0; i < n; ++i) {
      fill(i, i, i + t, i + 1);
      fill(n - 1 - i, i, n - 1 - i + t, i + 1);
    }
    break;
  case DFCS_CAPTIONMIN:
    fill(0, n - t, n * 3 / 4, n);
    break;
  case DFCS_CAPTIONMAX:
    window(0, 0, n);
    break;
  case DFCS_CAPTIONRESTORE: {
    const int size = n - n / 3;
    window(n / 3, 0, size);
    canvas.FillRect({at.X, at.Y + n / 3, at.X + size, at.Y + n / 3 + size}, clBtnFace);
    window(0, n / 3, size);
    break;
  }
  case DFCS_CAPTIONHELP: {
    TCanvasState state(canvas);
    TLogFont font;
    font.FaceName = "MS Sans Serif";
    font.Weight = FW_BOLD;
    font.Height = -(n * 3 / 2);
    canvas.SetFont(font);
    canvas.SetTextColor(color);
    canvas.SetBkMode(TBkMode::Transparent);
    canvas.DrawCaption({at.X, at.Y, at.X + n, at.Y + n}, "?");
    break;
  }
  }
}

} // namespace

bool TCanvas::DrawFrameControl(const TRect& rect, unsigned kind, unsigned state) {
  const unsigned face = state & 0xFF;
  const bool pushed = state & DFCS_PUSHED;
  const bool inactive = state & DFCS_INACTIVE;
  if (kind == DFC_BUTTON) {
    if (face != DFCS_BUTTONPUSH) return false;
    DrawButtonFace(*this, rect, pushed);
    return true;
  }
  if (kind != DFC_CAPTION || face > DFCS_CAPTIONHELP) return false;
  DrawButtonFace(*this, rect, pushed);
  // The symbol takes about four sevenths of the button; its strokes grow with it.
  const int n = std::max(4, (std::min(rect.Width(), rect.Height()) * 4 + 3) / 7);
  const int t = std::max(2, n / 5);
  const int glyphWidth = face == DFCS_CAPTIONCLOSE ? n + t - 1 : n;
  TPoint at{rect.Left + (rect.Width() - glyphWidth) / 2, rect.Top + (rect.Height() - n) / 2};
  if (pushed) at = {at.X + 1, at.Y + 1};
  if (inactive) {
    // Embossed: a light copy one pixel right and down, the shadow copy on top.
    DrawCaptionGlyph(*this, face, {at.X + 1, at.Y + 1}, n, t, clBtnHighlight);
    DrawCaptionGlyph(*this, face, at, n, t, clBtnShadow);
  } else {
    DrawCaptionGlyph(*this, face, at, n, t, clBtnText);
  }
  return true;
}
