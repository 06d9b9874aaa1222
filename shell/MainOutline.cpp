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

// ---- The outline ----

void TMainForm::UpdateRegion() {
  // Each assignment rebuilds and applies the outline: the head alone shows for an instant.
  FormRegion->SetRegion(OutlineHead() + FGamePlay->OutlinePiece());
  if (FPuzzle) {
    IdleAnimation->Stop();
    IdleAnimation->SetVisible(false);
    FormRegion->SetRegion(FormRegion->Region() + FPuzzle->RegionFragment());
  } else {
    FormRegion->SetRegion(FormRegion->Region() + IdleEllipseLine());
    IdleAnimation->SetVisible(true);
    IdleAnimation->Start();
  }
}

void TMainForm::CaptionRegionSizeChanged(TObject*, std::string&) {
  // Maximized by the next message rather than from inside this size change: the form takes its
  // window state from each size message as it reaches it, so a maximize nested here would be undone
  // by the restoring message that is still on its way to the form.
  if (WindowState() == TWindowState::wsNormal && HandleAllocated()) PostMessage(Handle(), WM_KEEPMAXIMIZED);
}

void TMainForm::KeepMaximized() {
  // The state is read again when the message arrives: the player may have minimized the window
  // meanwhile, and a maximize then would take the window back from its icon, as if the click on the
  // minimize button had been lost. It comes back maximized instead.
  if (WindowState() == TWindowState::wsNormal)
    SendMessage(Handle(), WM_SYSCOMMAND, SC_MAXIMIZE);
  else if (WindowState() == TWindowState::wsMinimized)
    RestoreToMaximized(Handle());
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
