#pragma once
// Shown forms with caption parts on the headless desktop: a form that records what reaches its own
// window procedure, scripted steps for the popup menu's modal loop, and looks at the screen.

#include "ShapedFixture.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Paint.h"
#include "platform/ui/PopupMenuWindow.h"

#include <algorithm>
#include <deque>
#include <functional>

constexpr TColor kWhite = RGB(255, 255, 255);
constexpr TColor kRed = RGB(200, 0, 0);
constexpr TColor kBlue = RGB(0, 0, 200);
constexpr TColor kGreen = RGB(0, 160, 0);
constexpr TColor kBlack = RGB(0, 0, 0);

// A borderless white form at (100, 50) of 400 x 300 that records the messages the window hook
// passes on to it, and the system commands among them.
class TCaptionForm : public TForm {
public:
  explicit TCaptionForm(TComponent* owner) : TForm(owner) {
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetColor(kWhite);
    SetBounds(100, 50, 400, 300);
  }
  void WndProc(TMessage& m) override {
    Seen.push_back(m.Msg);
    if (m.Msg == WM_SYSCOMMAND) Commands.push_back(m.WParam & 0xFFF0);
    TForm::WndProc(m);
  }
  int Count(UINT msg) const { return static_cast<int>(std::count(Seen.begin(), Seen.end(), msg)); }
  std::vector<UINT> Seen;
  std::vector<WPARAM> Commands;
};

class CaptionTest : public ShapedForms {
protected:
  THeadlessBackend& Desktop() { return static_cast<THeadlessBackend&>(Session.Backend()); }

  // A shown, active form; with a caption region of region when region is given.
  TCaptionForm& ShownForm() {
    TCaptionForm& form = Application->CreateForm<TCaptionForm>();
    form.Show();
    Settle();
    return form;
  }
  TCaptionRegion& AddCaption(TForm& form, const std::string& region) {
    TCaptionRegion& caption = Make<TCaptionRegion>(form, "CaptionRegion1");
    caption.SetActiveColor(kRed);
    caption.SetInactiveColor(kBlue);
    caption.SetRegion(region);
    Settle();
    return caption;
  }
  // A popup menu of the form with the given items, each recording its click.
  TPopupMenu& AddMenu(TForm& form, const std::vector<std::string>& items) {
    TPopupMenu& menu = MakeComponent<TPopupMenu>(&form);
    for (const std::string& caption : items)
      Record(menu.Items().Add(caption));
    return menu;
  }
  TMenuItem& Record(TMenuItem& item) {
    item.OnClick = [this, &item](TObject*) { Clicked.push_back(item.Caption()); };
    return item;
  }
  // A second form far from the first, to take the activation.
  TForm& OtherForm() {
    TForm& other = Application->CreateForm<TForm>();
    other.SetBounds(700, 500, 100, 100);
    return other;
  }

  void Settle() { Application->ProcessMessages(); }
  // Each time the program waits for input that is not queued (inside the popup menu's loop), the next
  // step runs; a step checks the state and queues input.
  void Script(std::vector<std::function<void()>> steps) {
    Steps.assign(steps.begin(), steps.end());
    Desktop().OnIdle = [this] {
      if (Steps.empty()) return;
      auto step = std::move(Steps.front());
      Steps.pop_front();
      step();
    };
  }
  // The top-left corner of the open menu, and closes it.
  std::function<void()> NoteMenuAndClose() {
    return [this] {
      const auto levels = OpenMenuWindows();
      MenuAt = levels.empty() ? TPoint{-1, -1} : levels[0]->BoundsRect().TopLeft();
      Desktop().KeyDown(VK_ESCAPE);
    };
  }

  TColor ScreenPixel(int x, int y) { return Desktop().SnapshotScreen().GetPixel(x, y); }
  // The smallest rectangle holding the screen pixels of rect that are not background; empty when none.
  TRect InkBox(const TRect& rect, TColor background) {
    const TBitmap screen = Desktop().SnapshotScreen();
    TRect box{rect.Right, rect.Bottom, rect.Left, rect.Top};
    for (int y = rect.Top; y < rect.Bottom; ++y)
      for (int x = rect.Left; x < rect.Right; ++x)
        if (screen.GetPixel(x, y) != background)
          box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                 std::max(box.Bottom, y + 1)};
    return box.IsEmpty() ? TRect{} : box;
  }
  // How many screen pixels of rect have the colour.
  int CountPixels(const TRect& rect, TColor color) {
    const TBitmap screen = Desktop().SnapshotScreen();
    int count = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y)
      for (int x = rect.Left; x < rect.Right; ++x)
        count += screen.GetPixel(x, y) == color;
    return count;
  }
  // Press at from, drag to to, release; then let everything run.
  void Drag(TPoint from, TPoint to) {
    Desktop().MoveMouse(from);
    Desktop().Press();
    Desktop().MoveMouse(to);
    Desktop().Release();
    Settle();
  }

  // A bitmap of one colour.
  static TBitmap Solid(int width, int height, TColor color) {
    TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        bitmap.SetPixel(x, y, color);
    return bitmap;
  }

  std::deque<std::function<void()>> Steps;
  std::vector<std::string> Clicked;
  TPoint MenuAt{-1, -1};
};
