#pragma once
// The geometry of a puzzle base: rings of one radius, each carrying the same number of places at the
// same screen angles, with their centres on an integer lattice. Where two rings cross they cross on a
// place of each, so that place is one position shared by both rings.
//
// Screen coordinates: x grows to the right, y grows downward, so a growing angle atan2(y, x) runs
// clockwise on the screen. Place j of a ring (1..Places) sits at angle PlaceOffset + (j - 1) * step,
// step = 2 pi / Places: ascending place numbers run clockwise.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct TPointF {
  double X = 0;
  double Y = 0;
};

struct TLatticePoint {
  int U = 0;
  int V = 0;
};

// What a base is made of; everything else follows from it.
struct TBaseDesign {
  uint8_t BaseNumber = 0;
  std::string Name;       // the base's name in file and folder names ("Twins")
  int Places = 12;        // places per ring, also the base's TurnsPerRevolution and SlotCount
  double PlaceOffset = 0; // screen angle of place 1, radians
  double Radius = 100;    // ring radius, pixels
  double BallRadius = 20; // radius of a piece, pixels
  int UStepX = 0, UStepY = 0, VStepX = 0, VStepY = 0; // lattice steps, pixels
  std::vector<TLatticePoint> Circles;                 // circle 1 first; at most 8
  int CellSize = 0; // side of a circle's picture, pixels (even, so the ring centre is a pixel corner)
};

constexpr int MaxCircles = 8;

// A byte table indexed 0..255 as the puzzle file stores its tables.
using TTable256 = std::array<uint8_t, 256>;

// A base whose rings cannot work; Circle names the circle (1-based) the fault was found on, 0 for the
// base as a whole. OffPlaces marks rings that cross or touch where one of them has no place, the fault
// that another first place or radius mends.
class EBaseGeometry : public std::runtime_error {
public:
  EBaseGeometry(const std::string& what, int circle, bool offPlaces = false)
      : std::runtime_error(what), Circle(circle), OffPlaces(offPlaces) {}
  int Circle;
  bool OffPlaces;
};

class TBaseGeometry {
public:
  // Computes positions, slot tables and turn tables, and proves that every crossing of two rings, and
  // the one point where two rings just touch, lies on a place of both; raises EBaseGeometry naming the
  // base when it does not.
  explicit TBaseGeometry(const TBaseDesign& design);

  const TBaseDesign& Design() const { return FDesign; }
  int CircleCount() const { return static_cast<int>(FDesign.Circles.size()); }
  int PositionCount() const { return static_cast<int>(FPositions.size()); }
  double Step() const;

  // The centre of circle c (1-based) relative to circle 1's centre, pixels.
  TPointF Centre(int c) const;
  // The screen angle of place j (1..Places) at rest.
  double PlaceAngle(int j) const;
  // A place of a ring relative to the ring's centre, at rest, moved by `fraction` of a step clockwise.
  TPointF PlaceOffset(int j, double fraction = 0) const;

  // Position p (1..N), relative to circle 1's centre.
  TPointF Position(int p) const { return FPositions.at(static_cast<std::size_t>(p - 1)); }
  // The circles (1-based) that carry position p.
  const std::vector<int>& CirclesAt(int p) const { return FCirclesAt.at(static_cast<std::size_t>(p - 1)); }

  // Slots[j] = position in place j of circle c; Slots[0] = 0 (the track shows colour table entry 0).
  const TTable256& Slots(int c) const { return FSlots.at(static_cast<std::size_t>(c - 1)); }
  // Turn table of circle c in direction d (0 clockwise, 1 anticlockwise), unscrambled: entry k is the
  // position whose colour moves to position k; entries 0 and above N are 0.
  const TTable256& TurnTable(int c, int d) const {
    return FTurns.at(static_cast<std::size_t>(c - 1))[d ? 1 : 0];
  }

  // The largest picture this base's puzzles draw: lattice extent plus one cell.
  int PictureWidth() const;
  int PictureHeight() const;

private:
  void PlacePositions();
  void BuildTurnTables();
  void CheckCrossings() const;

  TBaseDesign FDesign;
  std::vector<TPointF> FPositions;
  std::vector<std::vector<int>> FCirclesAt;
  std::vector<TTable256> FSlots;
  std::vector<std::array<TTable256, 2>> FTurns;
};
