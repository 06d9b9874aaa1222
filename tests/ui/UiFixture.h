#pragma once
// A window system on the headless backend for one test, and a small form that records messages.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/rtl/Ticks.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/GraphicControl.h"
#include "platform/ui/Paint.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>
#include <vector>

constexpr TColor kBlue = RGB(0, 0, 255);
constexpr TColor kGreen = RGB(0, 128, 0);
constexpr TColor kLime = RGB(0, 255, 0);
constexpr TColor kYellow = RGB(255, 255, 0);

class UiTest : public ::testing::Test {
protected:
  // scale: the desktop's scale factor; screen: its size in device pixels.
  explicit UiTest(int scale = 1, TSize screen = {1024, 768}) {
    auto backend = std::make_unique<THeadlessBackend>(screen);
    Desktop = backend.get();
    Session = std::make_unique<TUiSession>(std::move(backend), scale);
  }
  ~UiTest() override { Session.reset(); }

  TBackendWindow BackendOf(TWinControl& control) { return GetBackendWindow(control.Handle()); }
  // The colour of a screen pixel in the snapshot of the whole desktop.
  TColor ScreenPixel(int x, int y) { return Desktop->SnapshotScreen().GetPixel(x, y); }
  void ClickAt(int x, int y, TBackendButton button = TBackendButton::Left) {
    Desktop->MoveMouse(x, y);
    Desktop->Click(button);
  }

  THeadlessBackend* Desktop = nullptr;
  std::unique_ptr<TUiSession> Session;
};

// A borderless form that fills its background with a colour and records the messages its own
// window procedure handles.
class TRecordingForm : public TForm {
public:
  explicit TRecordingForm(TComponent* owner, TColor color = clRed) : TForm(owner) {
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetColor(color);
    SetBounds(100, 100, 200, 150);
  }
  void WndProc(TMessage& m) override {
    Seen.push_back(m.Msg);
    TForm::WndProc(m);
  }
  int Count(UINT msg) const { return static_cast<int>(std::count(Seen.begin(), Seen.end(), msg)); }
  std::vector<UINT> Seen;
};

// A graphic control painted in one colour that records its mouse events.
class TColorBox : public TGraphicControl {
public:
  explicit TColorBox(TComponent* owner) : TGraphicControl(owner) {}
  TColor Fill = kBlue;
  std::vector<std::string> Events;

protected:
  void Paint() override { Canvas().FillRect(ClientRect(), Fill); }
  void MouseDown(TMouseButton, TShiftState, int x, int y) override { Record("down", x, y); }
  void MouseUp(TMouseButton, TShiftState, int x, int y) override { Record("up", x, y); }
  void MouseEnter() override { Events.push_back("enter"); }
  void MouseLeave() override { Events.push_back("leave"); }
  void Click() override { Events.push_back("click"); }

private:
  void Record(const char* what, int x, int y) {
    Events.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
  }
};
