#pragma once
// A design: the text a puzzle maker writes to describe a base (its rings, where they stand, how large
// they are) and the puzzles on it (their names and how their pieces are coloured). `kytool design`
// and the game's own build turn designs into puzzle files and skin folders.

#include "content/BaseGeometry.h"

#include <stdexcept>
#include <string>
#include <vector>

// A design that cannot be built; the text names the file and line.
class EDesign : public std::runtime_error {
public:
  EDesign(const std::string& source, int line, const std::string& reason);
};

// Which positions a colour line paints.
struct TColourSelector {
  enum class TKind { Every, Shared, OnCircle, Beyond };
  TKind Kind = TKind::Every;
  int Circle = 0;   // OnCircle: 1-based
  double Radii = 0; // Beyond: farther than this many ring radii from the middle
};

// How a colour line chooses a colour for each position it paints.
struct TColourRule {
  enum class TKind { All, Circles, Mix, Sectors, Arcs, Bands, Each };
  TKind Kind = TKind::All;
  int Parts = 1;            // Sectors, Arcs, Bands: how many
  double FromDegrees = 0;   // Sectors: where the first one starts, clockwise from the right
  std::vector<int> Colours; // colour codes 0..7, or KeepColour
};

// A colour that leaves the position as the lines before painted it.
constexpr int KeepColour = -1;

struct TColourLine {
  TColourSelector Where;
  TColourRule Rule;
  int Line = 0;
};

struct TPuzzleDesign {
  std::string Name; // "Easy"
  int Rank = 0;     // 1..99 numbers the file name so that lists sort by it; 0 for none
  std::vector<TColourLine> Colours;
  int Line = 0;
};

// The lines where the base's values were given, for refusals that must name one; 0 for a line the
// design leaves out.
struct TDesignLines {
  int Base = 0, Places = 0, FirstPlace = 0, Spacing = 0, Radius = 0, PieceSize = 0;
  std::vector<int> Circles;
};

struct TDesign {
  std::string Source; // the file's name, for messages
  TBaseDesign Base;
  TDesignLines Lines;
  int Spacing = 0;          // the lattice's step, pixels
  double CrossDegrees = -1; // "radius = cross A": A; below 0 for a radius given in pixels
  std::vector<TPuzzleDesign> Puzzles;
};
