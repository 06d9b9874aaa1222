#pragma once
// The colour of the screen's pixels as the X server holds them, asked on a connection of the test's
// own, so the answer does not depend on what the program under test believes it drew.

#include "platform/gdi/Color.h"
#include "platform/gdi/Geometry.h"

#include <memory>

class TScreenReader {
public:
  TScreenReader();
  ~TScreenReader();
  TScreenReader(const TScreenReader&) = delete;
  TScreenReader& operator=(const TScreenReader&) = delete;

  bool Opened() const;
  // clNone when the server cannot say.
  TColor Pixel(TPoint at) const;

private:
  struct TConnection;
  std::unique_ptr<TConnection> FConnection;
};
