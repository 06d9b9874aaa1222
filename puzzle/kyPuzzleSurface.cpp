/*
 * Gives the plain bitmap surface a 24-bit picture of the requested size.
 */
#include "puzzle/kyPuzzleSurface.h"

void TBitmapSurface::ResizePicture(int width, int height) {
  FPicture.SetPixelFormat(TPixelFormat::pf24bit);
  FPicture.SetSize(width, height);
}
