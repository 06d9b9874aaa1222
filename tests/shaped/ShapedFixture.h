#pragma once
// Forms on the headless desktop for the shaped-window tests, and components that record what happens
// to them.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "shaped/FormRgn.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// What the recording components did, in order.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class TRecordingFormRegion : public TFormRegion {
public:
  using TFormRegion::TFormRegion;

protected:
  void RegionChanged() override {
    Journal().push_back(Name() + " rebuilt");
    TFormRegion::RegionChanged();
  }
};

// A stand-in for the caption region: a region component attached as the form's caption region.
class TTestCaptionRegion : public TRegionComp {
public:
  explicit TTestCaptionRegion(TComponent* owner) : TRegionComp(owner, "TTestCaptionRegion") {
    Coordinator()->AttachCaptionRegion(this);
  }
  ~TTestCaptionRegion() override {
    if (Coordinator()) Coordinator()->DetachCaptionRegion();
  }

protected:
  void RegionChanged() override { Journal().push_back(Name() + " rebuilt"); }
};

class TRecordingMacro : public TMacrosExtRgn {
public:
  using TMacrosExtRgn::TMacrosExtRgn;
  void Changed() override {
    Journal().push_back(Name() + " changed");
    TMacrosExtRgn::Changed();
  }
};

class TCountingTextRgn : public TTextExtRgn {
public:
  using TTextExtRgn::TTextExtRgn;
  int Made = 0;

protected:
  std::optional<TRegion> CreateRegion() override {
    ++Made;
    return TTextExtRgn::CreateRegion();
  }
};

class ShapedForms : public ::testing::Test {
protected:
  ShapedForms() {
    Journal().clear();
    SetRegionMessageProc([this](const std::string& text) { Messages.push_back(text); });
  }
  ~ShapedForms() override { SetRegionMessageProc(nullptr); }

  // A borderless form at (100, 50) of 400 x 300, its client area the whole window.
  TForm& NewForm(TFormBorderStyle style = TFormBorderStyle::bsNone) {
    TForm& form = Application->CreateForm<TForm>();
    form.SetBorderStyle(style);
    form.SetBounds(100, 50, 400, 300);
    return form;
  }

  template <class T> T& Make(TForm& form, const std::string& name) {
    T& component = MakeComponent<T>(&form);
    component.SetName(name);
    return component;
  }

  static const TRegion* WindowRegion(TForm& form) { return GetWindowRgn(form.Handle()); }
  static WNDPROC WindowProc(TForm& form) {
    return reinterpret_cast<WNDPROC>(GetWindowLong(form.Handle(), GWL_WNDPROC));
  }

  TUiSession Session{std::make_unique<THeadlessBackend>()};
  std::vector<std::string> Messages;
};
