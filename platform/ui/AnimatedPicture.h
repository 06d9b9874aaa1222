#pragma once
// TAnimatedPicture: a windowless control that shows a list of pictures one after another, each for
// FrameTime milliseconds, from the message loop's timers. Start and Stop run and halt the
// animation; a stopped animation keeps its current frame. Without Loop it stops on its last frame.
// The timer runs only while the animation is active, visible and has more than one frame, so a
// hidden or stopped picture costs nothing.

#include "platform/gdi/Bitmap.h"
#include "platform/ui/GraphicControl.h"

#include <cstdint>
#include <vector>

class TTimer;

class TAnimatedPicture : public TGraphicControl {
public:
  explicit TAnimatedPicture(TComponent* owner);

  // The control takes the size of the first frame when AutoSize is on.
  void AddFrame(TBitmap frame);
  void ClearFrames();
  int FrameCount() const { return static_cast<int>(FFrames.size()); }
  const TBitmap& Frames(int index) const; // raises the range error outside 0..count-1
  int FrameIndex() const { return FFrameIndex; }
  void SetFrameIndex(int index); // raises the range error outside 0..count-1

  uint32_t FrameTime() const { return FFrameTime; } // milliseconds, at least 1
  void SetFrameTime(uint32_t milliseconds);
  bool Loop() const { return FLoop; }
  void SetLoop(bool loop) { FLoop = loop; }
  bool Active() const { return FActive; }
  void Start();
  void Stop();
  // Leaves the colour of a frame's lower-left pixel out when drawing.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool transparent);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool autoSize);
  // Draws the frame in the middle of the control instead of at its top-left corner.
  bool Center() const { return FCenter; }
  void SetCenter(bool center);

  TNotifyEvent OnFrameChanged;
  TNotifyEvent OnStart;
  TNotifyEvent OnStop;

protected:
  void Paint() override;
  void VisibleChanged() override { UpdateTimer(); }

private:
  void NextFrame();
  void UpdateTimer();
  void FitToFrame();

  std::vector<TBitmap> FFrames;
  int FFrameIndex = 0;
  uint32_t FFrameTime = 100;
  bool FLoop = true;
  bool FActive = false;
  bool FTransparent = false;
  bool FAutoSize = true;
  bool FCenter = false;
  TTimer* FTimer = nullptr; // owned as a component
};
