#pragma once
// The screen: the desktop's size and work area, the forms, the active form, and the table of
// cursors by number. The standard cursors have their fixed negative numbers and crDefault (0);
// programs add their own at free numbers from 100 up. A number with no entry reads as the default
// cursor, so "the entry still holds the default cursor" is the test for a free number.

#include "platform/gdi/Geometry.h"
#include "platform/ui/Control.h"
#include "platform/ui/Cursor.h"

#include <map>
#include <vector>

class TForm;

class TScreen : public TComponent {
public:
  TScreen();
  ~TScreen() override;

  HCURSOR Cursors(TCursor index) const;
  // Enters a cursor under a number; the screen owns it from now on (a standard one it only uses).
  void SetCursors(TCursor index, HCURSOR cursor);
  // A cursor shown over every window, or crDefault to let each control show its own.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor cursor);

  int Width() const { return DesktopRect().Width(); }
  int Height() const { return DesktopRect().Height(); }
  TRect DesktopRect() const;
  TRect WorkAreaRect() const;

  int FormCount() const { return static_cast<int>(FForms.size()); }
  TForm* Forms(int index) const;
  TForm* ActiveForm() const { return FActiveForm; }

  // For TForm.
  void AddForm(TForm* form) { FForms.push_back(form); }
  void RemoveForm(TForm* form);
  void SetActiveForm(TForm* form) { FActiveForm = form; }

private:
  std::map<TCursor, HCURSOR> FCursors;
  std::vector<HCURSOR> FOwnedCursors;
  TCursor FCursor = crDefault;
  std::vector<TForm*> FForms;
  TForm* FActiveForm = nullptr;
};

extern TScreen* Screen;
