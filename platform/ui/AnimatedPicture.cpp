/*
 * A graphic control that shows one bitmap of a list at a time and steps through the list with a
 * TTimer it creates. Start and Stop set FActive, and UpdateTimer runs the timer only while the
 * control is active, visible and holds two or more frames. Each tick calls NextFrame, which moves
 * the index through SetFrameIndex, so repainting and OnFrameChanged happen in one place.
 */
#include "platform/ui/AnimatedPicture.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Timer.h"

#include <algorithm>

TAnimatedPicture::TAnimatedPicture(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 105, 105);
  FTimer = &MakeComponent<TTimer>(this);
  FTimer->SetEnabled(false);
  FTimer->SetInterval(FFrameTime);
  FTimer->OnTimer = [this](TObject*) { NextFrame(); };
}

void TAnimatedPicture::AddFrame(TBitmap frame) {
  FFrames.push_back(std::move(frame));
  UpdateTimer();
  // Only the first frame sets the size and repaints at once; later frames wait for their turn.
  if (FFrames.size() == 1) {
    FitToFrame();
    Invalidate();
  }
}

void TAnimatedPicture::ClearFrames() {
  // FActive is kept, so frames added later resume the animation once there are two of them.
  FFrames.clear();
  FFrameIndex = 0;
  UpdateTimer();
  Invalidate();
}

const TBitmap& TAnimatedPicture::Frames(int index) const {
  if (index < 0 || index >= FrameCount()) throw ERangeError();
  return FFrames[static_cast<std::size_t>(index)];
}

void TAnimatedPicture::SetFrameIndex(int index) {
  if (index < 0 || index >= FrameCount()) throw ERangeError();
  if (index == FFrameIndex) return;
  FFrameIndex = index;
  Invalidate();
  if (OnFrameChanged) OnFrameChanged(this);
}

void TAnimatedPicture::SetFrameTime(uint32_t milliseconds) {
  // A time of 0 becomes 1 ms.
  FFrameTime = std::max<uint32_t>(milliseconds, 1);
  FTimer->SetInterval(FFrameTime);
}

void TAnimatedPicture::Start() {
  if (FActive) return;
  // A finished animation that does not loop starts again from its first frame.
  if (!FLoop && FrameCount() > 0 && FFrameIndex == FrameCount() - 1) SetFrameIndex(0);
  FActive = true;
  UpdateTimer();
  if (OnStart) OnStart(this);
}

void TAnimatedPicture::Stop() {
  if (!FActive) return;
  FActive = false;
  UpdateTimer();
  if (OnStop) OnStop(this);
}

void TAnimatedPicture::SetTransparent(bool transparent) {
  if (transparent == FTransparent) return;
  FTransparent = transparent;
  Invalidate();
}

void TAnimatedPicture::SetAutoSize(bool autoSize) {
  FAutoSize = autoSize;
  FitToFrame();
}

void TAnimatedPicture::SetCenter(bool center) {
  if (center == FCenter) return;
  FCenter = center;
  Invalidate();
}

void TAnimatedPicture::FitToFrame() {
  if (FAutoSize && !FFrames.empty())
    SetBounds(Left(), Top(), FFrames.front().Width(), FFrames.front().Height());
}

void TAnimatedPicture::UpdateTimer() {
  FTimer->SetEnabled(FActive && Visible() && FrameCount() > 1);
}

void TAnimatedPicture::NextFrame() {
  if (FrameCount() < 2) return;
  const int next = FFrameIndex + 1;
  if (next < FrameCount()) {
    SetFrameIndex(next);
  } else if (FLoop) {
    SetFrameIndex(0);
  }
  // Without looping, three frames run 0, 1, 2 and stop on frame 2, which stays shown until Start
  // rewinds it.
  if (!FLoop && FFrameIndex == FrameCount() - 1) Stop();
}

void TAnimatedPicture::Paint() {
  if (FFrames.empty()) return;
  TCanvas& canvas = Canvas();
  const TBitmap& frame = FFrames[static_cast<std::size_t>(FFrameIndex)];
  if (frame.Empty()) return;
  // A frame larger than the control gets a negative offset: width 105 and frame width 125 give x =
  // -10, which crops both sides.
  const int x = FCenter ? (Width() - frame.Width()) / 2 : 0;
  const int y = FCenter ? (Height() - frame.Height()) / 2 : 0;
  if (FTransparent)
    canvas.DrawTransparent(x, y, frame, frame.GetPixel(0, frame.Height() - 1));
  else
    canvas.Draw(x, y, frame);
}
