// The main window's outline and its painting: the title strip and the button row, then the open
// puzzle's circles or the idle animation.

#include "platform/gdi/Canvas.h"
#include "platform/ui/AnimatedPicture.h"
#include "puzzle/kyPuzzle.h"
#include "shaped/CaptionRegion.h"
#include "shaped/FormRegion.h"
#include "shell/GamePlay.h"
#include "shell/Main.h"
#include "shell/MainLayout.h"

namespace {

// The outline, in window coordinates (the border is 4 pixels wide): the title strip (0,0)-(328,56)
// and the button row (4,60)-(324,95); below them either the open puzzle's circles or the ellipse
// (86,98)-(243,255) around the idle animation, which lies at window (84,96).
constexpr const char* OutlineHead = "R0,0,328,56\r\nR4,4+56,4+80*4,4+56+35";
constexpr const char* IdleEllipse = "\r\nE6+80,6+92,4+80+160-1,4+92+160-1";

} // namespace

// ---- The outline ----

void TMainForm::UpdateRegion() {
  // Each assignment rebuilds and applies the outline: the head alone shows for an instant.
  FormRegion->SetRegion(OutlineHead + FGamePlay->OutlinePiece());
  if (FPuzzle) {
    IdleAnimation->Stop();
    IdleAnimation->SetVisible(false);
    FormRegion->SetRegion(FormRegion->Region() + FPuzzle->RegionFragment());
  } else {
    FormRegion->SetRegion(FormRegion->Region() + IdleEllipse);
    IdleAnimation->SetVisible(true);
    IdleAnimation->Start();
  }
}

void TMainForm::CaptionRegionSizeChanged(TObject*, std::string&) {
  // Maximized by the next message rather than from inside this size change: the form takes its
  // window state from each size message as it reaches it, so a maximize nested here would be undone
  // by the restoring message that is still on its way to the form.
  if (WindowState() == TWindowState::wsNormal && HandleAllocated())
    PostMessage(Handle(), WM_SYSCOMMAND, SC_MAXIMIZE);
}

void TMainForm::Paint() {
  const TRect client = ClientRect();
  const int split = ImageTop;
  // The window hook has painted the caption area already; the rest of the strip takes the window's
  // colour.
  TRegion strip = TRegion::Rect(client.Left, client.Top, client.Right, split);
  if (CaptionRegion && CaptionRegion->RegionHandle()) {
    TRegion caption = CaptionRegion->RegionHandle()->Clone();
    const TPoint offset = CaptionRegion->WindowOffset();
    caption.Offset(offset.X, offset.Y);
    strip.CombineWith(caption, TCombineMode::Diff);
  }
  Canvas().FillRgn(strip, Color());
  Canvas().FillRect({client.Left, split, client.Right, client.Bottom}, FBackColor);
  TForm::Paint();
}
