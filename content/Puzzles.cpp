#include "content/Puzzles.h"

#include <algorithm>
#include <cmath>

namespace {

bool On(const TBaseGeometry& base, int p, int c) {
  const std::vector<int>& on = base.CirclesAt(p);
  return std::find(on.begin(), on.end(), c) != on.end();
}

bool Shared(const TBaseGeometry& base, int p) {
  return base.CirclesAt(p).size() > 1;
}

// The position relative to the middle of all ring centres.
TPointF FromMiddle(const TBaseGeometry& base, int p) {
  TPointF mid;
  for (int c = 1; c <= base.CircleCount(); ++c) {
    mid.X += base.Centre(c).X / base.CircleCount();
    mid.Y += base.Centre(c).Y / base.CircleCount();
  }
  TPointF at = base.Position(p);
  return {at.X - mid.X, at.Y - mid.Y};
}

// Which of `count` equal sectors around the middle the position lies in, the first starting at
// `startDegrees` (clockwise on screen).
int Sector(const TBaseGeometry& base, int p, int count, double startDegrees) {
  TPointF v = FromMiddle(base, p);
  double a = std::atan2(v.Y, v.X) * 180 / M_PI - startDegrees;
  a = std::fmod(a + 720.0, 360.0);
  return std::min(count - 1, static_cast<int>(a / (360.0 / count)));
}

const uint8_t Spectrum[6] = {ccRed, ccYellow, ccGreen, ccCyan, ccBlue, ccMagenta};

// Twins: circle 1 on the left, circle 2 on the right, sharing one position above and one below.
uint8_t TwinsEasy(const TBaseGeometry& b, int p) {
  if (Shared(b, p)) return FromMiddle(b, p).Y < 0 ? ccRed : ccBlue;
  return On(b, p, 1) ? ccRed : ccBlue;
}

uint8_t TwinsMixed(const TBaseGeometry& b, int p) {
  if (Shared(b, p)) return ccMagenta;
  return On(b, p, 1) ? ccRed : ccBlue;
}

// Each ring in three arcs of four places, the shared places white.
uint8_t TwinsRainbow(const TBaseGeometry& b, int p) {
  if (Shared(b, p)) return ccWhite;
  int c = b.CirclesAt(p).front();
  TPointF v = b.Position(p), centre = b.Centre(c);
  double a = std::fmod(std::atan2(v.Y - centre.Y, v.X - centre.X) * 180 / M_PI + 360.0, 360.0);
  return Spectrum[(c - 1) * 3 + std::min(2, static_cast<int>(a / 120))];
}

// Red, green and blue rings; where two cross, the place mixes their colours.
uint8_t TrianglePrimaries(const TBaseGeometry& b, int p) {
  const uint8_t ring[3] = {ccRed, ccGreen, ccBlue};
  uint8_t code = 0;
  for (int c : b.CirclesAt(p))
    code |= ring[c - 1];
  return code;
}

uint8_t TriangleStripes(const TBaseGeometry& b, int p) {
  double y = FromMiddle(b, p).Y;
  double span = 2 * b.Design().Radius + 168;
  int band = std::clamp(static_cast<int>((y + span / 2) / (span / 5)), 0, 4);
  const uint8_t colours[5] = {ccRed, ccYellow, ccGreen, ccCyan, ccBlue};
  return colours[band];
}

uint8_t TriangleSpectrum(const TBaseGeometry& b, int p) {
  return Spectrum[Sector(b, p, 6, -90)];
}

uint8_t SquareQuarters(const TBaseGeometry& b, int p) {
  if (Shared(b, p)) return ccWhite;
  const uint8_t ring[4] = {ccRed, ccYellow, ccGreen, ccBlue};
  return ring[b.CirclesAt(p).front() - 1];
}

uint8_t SquareCompass(const TBaseGeometry& b, int p) {
  return Spectrum[Sector(b, p, 6, -90)];
}

// The middle ring is white; the rest takes the colour of the petal it lies in.
uint8_t FlowerPetals(const TBaseGeometry& b, int p) {
  if (On(b, p, 1)) return ccWhite;
  return Spectrum[Sector(b, p, 6, -30)];
}

uint8_t FlowerRainbow(const TBaseGeometry& b, int p) {
  return Spectrum[Sector(b, p, 6, 0)];
}

// Seven colours: six sectors, the middle ring one colour further round, and the outermost places of
// every other sector white.
uint8_t FlowerKaleidoscope(const TBaseGeometry& b, int p) {
  TPointF v = FromMiddle(b, p);
  double r = std::hypot(v.X, v.Y);
  int sector = Sector(b, p, 6, -30);
  if (On(b, p, 1)) return Spectrum[(sector + 1) % 6];
  if (r > 2.2 * b.Design().Radius && sector % 2) return ccWhite;
  return Spectrum[sector];
}

} // namespace

std::vector<TBundledPuzzle> BundledPuzzles() {
  return {
      {"01-Twins-Easy.KYP", 1, TwinsEasy},
      {"02-Twins-Mixed.KYP", 1, TwinsMixed},
      {"03-Twins-Rainbow.KYP", 1, TwinsRainbow},
      {"04-Triangle-Primaries.KYP", 2, TrianglePrimaries},
      {"05-Triangle-Stripes.KYP", 2, TriangleStripes},
      {"06-Triangle-Spectrum.KYP", 2, TriangleSpectrum},
      {"07-Square-Quarters.KYP", 3, SquareQuarters},
      {"08-Square-Compass.KYP", 3, SquareCompass},
      {"09-Flower-Petals.KYP", 4, FlowerPetals},
      {"10-Flower-Rainbow.KYP", 4, FlowerRainbow},
      {"11-Flower-Kaleidoscope.KYP", 4, FlowerKaleidoscope},
  };
}

TTable256 SolvedColours(const TBundledPuzzle& puzzle, const TBaseGeometry& base) {
  TTable256 colours{};
  colours[0] = TrackColour;
  for (int p = 1; p <= base.PositionCount(); ++p)
    colours[static_cast<std::size_t>(p)] = puzzle.Colour(base, p);
  return colours;
}
