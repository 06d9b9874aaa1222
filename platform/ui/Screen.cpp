/*
 * Keeps the screen's table of cursors by number and its list of forms. The constructor fills the
 * table with the standard shapes. Cursors falls back to the crDefault entry for any number without
 * one. SetCursors replaces entries, destroying a replaced cursor only if it is in FOwnedCursors.
 * Desktop and work-area bounds are read from the window system's backend on each call.
 */
#include "platform/ui/Screen.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/WindowSystem.h"

#include <algorithm>

TScreen* Screen = nullptr;

TScreen::TScreen() : TComponent(nullptr) {
  // crDefault is in this table, so the at(crDefault) fallback in Cursors finds an entry from
  // construction on.
  const std::pair<TCursor, TStandardCursor> standard[] = {
      {crDefault, TStandardCursor::Arrow},     {crArrow, TStandardCursor::Arrow},
      {crCross, TStandardCursor::Cross},       {crIBeam, TStandardCursor::IBeam},
      {crSizeNESW, TStandardCursor::SizeNESW}, {crSizeNS, TStandardCursor::SizeNS},
      {crSizeNWSE, TStandardCursor::SizeNWSE}, {crSizeWE, TStandardCursor::SizeWE},
      {crHourGlass, TStandardCursor::Wait},    {crNo, TStandardCursor::No},
      {crHandPoint, TStandardCursor::Hand},    {crSizeAll, TStandardCursor::SizeAll},
  };
  for (const auto& [number, shape] : standard)
    FCursors[number] = LoadStandardCursor(shape);
}

TScreen::~TScreen() {
  for (HCURSOR c : FOwnedCursors)
    DestroyCursor(c);
}

HCURSOR TScreen::Cursors(TCursor index) const {
  auto it = FCursors.find(index);
  // A number with no entry reads as the crDefault entry, e.g. Cursors(150) before anything was
  // entered there gives the arrow.
  return it != FCursors.end() ? it->second : FCursors.at(crDefault);
}

void TScreen::SetCursors(TCursor index, HCURSOR cursor) {
  HCURSOR old = Cursors(index);
  // Entering the same cursor again does nothing, so it is neither destroyed nor recorded twice.
  if (old == cursor) return;
  // The standard cursors loaded in the constructor are never in FOwnedCursors, so replacing one
  // leaves it alive.
  if (auto it = std::find(FOwnedCursors.begin(), FOwnedCursors.end(), old); it != FOwnedCursors.end()) {
    FOwnedCursors.erase(it);
    DestroyCursor(old);
  }
  // A null cursor clears the number, which then reads as the default again.
  if (!cursor) {
    FCursors.erase(index);
    return;
  }
  FCursors[index] = cursor;
  // Only a cursor with a FrameCount above zero is recorded, and only recorded cursors are
  // destroyed here or in the destructor.
  if (FrameCount(cursor) > 0) FOwnedCursors.push_back(cursor);
}

void TScreen::SetCursor(TCursor cursor) {
  FCursor = cursor;
  ::SetCursor(Cursors(cursor));
}

TRect TScreen::DesktopRect() const {
  return WindowSystem().Backend.ScreenRect();
}
TRect TScreen::WorkAreaRect() const {
  return WindowSystem().Backend.WorkArea();
}

TForm* TScreen::Forms(int index) const {
  if (index < 0 || index >= FormCount()) throw ERangeError();
  return FForms[static_cast<std::size_t>(index)];
}

void TScreen::RemoveForm(TForm* form) {
  std::erase(FForms, form);
  if (FActiveForm == form) FActiveForm = nullptr;
}
