#include "content/Bases.h"

#include <cmath>

namespace {

constexpr double Degree = M_PI / 180;

// Rings of 12 places whose neighbours stand R * sqrt(2) apart cross at right angles, 45 degrees
// either side of the line between their centres; with place 1 at 15 degrees those crossings fall on
// places whether the neighbour lies at 0, 60, 90 or 120 degrees. The lattice step D is chosen even
// (and, for the hexagonal lattices, with D * sqrt(3) / 2 within 0.05 pixel of a whole number), and
// the radius follows from it.
TBaseDesign TwelvePlaceBase(uint8_t number, const char* name, int d, int hexRise) {
  TBaseDesign b;
  b.BaseNumber = number;
  b.Name = name;
  b.Places = 12;
  b.PlaceOffset = 15 * Degree;
  b.Radius = d / std::sqrt(2.0);
  b.BallRadius = 0.235 * b.Radius; // leaves a gap of a tenth of the ball between neighbours
  b.UStepX = d;
  b.VStepX = hexRise ? d / 2 : 0;
  b.VStepY = -hexRise;
  // A margin of 4 pixels beyond the balls keeps their soft edges inside the circle's window ellipse.
  b.CellSize = 2 * static_cast<int>(std::ceil(b.Radius + b.BallRadius + 4));
  return b;
}

} // namespace

std::vector<TBaseDesign> BundledBases() {
  std::vector<TBaseDesign> bases;

  TBaseDesign twins = TwelvePlaceBase(1, "Twins", 212, 0);
  twins.Circles = {{0, 0}, {1, 0}};
  bases.push_back(twins);

  TBaseDesign triangle = TwelvePlaceBase(2, "Triangle", 194, 168);
  triangle.Circles = {{0, 0}, {1, 0}, {0, 1}};
  bases.push_back(triangle);

  // Eight places, neighbours at 2 R cos 22.5 degrees: the rings cross 22.5 degrees either side of the
  // line between their centres, on places when place 1 sits at 22.5 degrees; diagonal neighbours
  // stand 2.6 R apart and do not meet.
  TBaseDesign square;
  square.BaseNumber = 3;
  square.Name = "Square";
  square.Places = 8;
  square.PlaceOffset = 22.5 * Degree;
  square.UStepX = 260;
  square.VStepY = 260;
  square.Radius = 260 / (2 * std::cos(22.5 * Degree));
  square.BallRadius = 0.30 * square.Radius;
  square.CellSize = 2 * static_cast<int>(std::ceil(square.Radius + square.BallRadius + 4));
  square.Circles = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  bases.push_back(square);

  TBaseDesign flower = TwelvePlaceBase(4, "Flower", 172, 149);
  flower.Circles = {{0, 0}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}};
  bases.push_back(flower);
  return bases;
}
