/*
 * Implements the checks that kytool check runs. CheckPuzzle tests a puzzle's own tables. CheckSkin
 * loads a skin through the game's loaders and tests its labels, picture sizes and animation, and
 * CheckDrawnByItsBase compares the puzzle's geometry with an installed puzzle of its base.
 * Findings go to a TCheckReport, which counts and prints each problem and prints each distinct
 * warning once. The motion check finds pieces by opacity-weighted centroids of each frame's
 * labelled pixels and measures their progress as angles about the cell's centre.
 */
#include "tools/Checks.h"

#include "platform/gdi/Bitmap.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ReadOnlyFile.h"
#include "platform/rtl/SplitText.h"
#include "puzzle/kyPuzzle.h"
#include "skins/kySkin.h"
#include "tools/BaseAgreement.h"

#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>

// Every problem is counted, repeats included, so callers can test Problems() to decide whether to
// go on.
void TCheckReport::Problem(const std::string& where, const std::string& what) {
  ++FProblems;
  FOut << where << ": " << what << "\n";
}

void TCheckReport::Warning(const std::string& where, const std::string& what) {
  // The key joins place and text with a newline, so a warning for the same place prints only once
  // however often it is raised. Warnings are not counted.
  if (FWarned.insert(where + "\n" + what).second) FOut << where << ": warning: " << what << "\n";
}

namespace {

constexpr double Pi = 3.14159265358979323846;

std::string Str(auto... parts) {
  std::ostringstream s;
  (s << ... << parts);
  return s.str();
}

// ---- the skin's pictures ----

struct TCentroid {
  // X and Y hold weighted sums until Centroids divides them by Weight. A Weight of 0 means no
  // pixel of that slot was seen.
  double X = 0, Y = 0, Weight = 0;
};

// For one frame and slot table: the opacity-weighted centre of each slot's pixels, slots 0..SlotCount.
std::vector<TCentroid> Centroids(const TSkin& skin, int frame, bool side, int slotCount) {
  // Indexed directly by the slot that SlotOf returns, so entry 0 gathers the pixels whose label
  // maps to slot 0.
  std::vector<TCentroid> c(static_cast<std::size_t>(slotCount) + 1);
  const TBitmap *alfa = skin.Alfa(frame), *beta = skin.Beta(frame);
  for (int y = 0; y < skin.CellSize(); ++y) {
    const uint8_t *a = alfa->ScanLine(y), *b = beta->ScanLine(y);
    for (int x = 0; x < skin.CellSize(); ++x) {
      // Fully transparent pixels carry no weight and are skipped, so they never make a slot appear
      // present.
      if (!a[x]) continue;
      TCentroid& t = c[skin.SlotOf(side, b[x])];
      // Pixel centres sit at +0.5, so a single pixel at (0, 0) puts the centroid at (0.5, 0.5).
      // This matches the CellSize / 2 centre that AngleOf uses.
      t.X += (x + 0.5) * a[x];
      t.Y += (y + 0.5) * a[x];
      t.Weight += a[x];
    }
  }
  for (TCentroid& t : c)
    if (t.Weight > 0) {
      t.X /= t.Weight;
      t.Y /= t.Weight;
    }
  return c;
}

double AngleOf(const TSkin& skin, const TCentroid& c) {
  // With y growing downward, a growing atan2 angle turns clockwise on the screen. A centroid
  // straight right of the centre gives 0, and one straight below gives pi/2.
  double m = skin.CellSize() / 2.0;
  return std::atan2(c.Y - m, c.X - m);
}

// The angle from a to b going clockwise on the screen (y grows downward), in [0, 2 pi).
double ClockwiseFrom(double a, double b) {
  // fmod keeps the sign of b - a, so a negative remainder is lifted by 2 pi. Going from a = 1 to b
  // = 0 gives 2 pi - 1.
  double d = std::fmod(b - a, 2 * Pi);
  return d < 0 ? d + 2 * Pi : d;
}

// The slot whose position receives the colour of slot s when circle c turns in direction d, or none.
std::optional<int> Destination(const TPuzzle& puzzle, int c, int d, int s) {
  const TFrame& frame = puzzle.PuzzleFrame();
  const TCircle& circle = frame.Circle(c);
  const TByteTable<>& table =
      frame.TurnTable(c, d ? TTurnDirection::Anticlockwise : TTurnDirection::Clockwise);
  // Looks for the position k whose table entry is slot s's position, which is the position that
  // receives s's colour. It then returns the slot of this circle that shows k, and no value when k
  // lies on none of them.
  int position = circle.Slots[s];
  for (int k = 1; k <= frame.PositionCount(); ++k)
    if (table[k] == position)
      for (int t = 1; t <= puzzle.Base().SlotCount; ++t)
        if (circle.Slots[t] == k) return t;
  return std::nullopt;
}

void CheckMotion(const TPuzzle& puzzle, const TSkin& skin, const std::string& where, TCheckReport& report) {
  const int slots = puzzle.Base().SlotCount, frames = skin.FrameCount();
  // centroids[side][frame + frames - 1]
  std::vector<std::vector<TCentroid>> by[2];
  for (int side = 0; side < 2; ++side)
    for (int f = -(frames - 1); f <= frames - 1; ++f)
      by[side].push_back(Centroids(skin, f, side != 0, slots));
  auto at = [&](bool side, int f) -> const std::vector<TCentroid>& {
    return by[side ? 1 : 0][static_cast<std::size_t>(f + frames - 1)];
  };

  // Frame 0 read with the second slot table is the rest picture. Every angle below is measured
  // from it, so a slot missing there ends the motion check.
  const std::vector<TCentroid>& rest = at(true, 0);
  for (int s = 1; s <= slots; ++s)
    if (rest[static_cast<std::size_t>(s)].Weight == 0) {
      report.Problem(where, Str("frame 0 shows no piece for slot ", s));
      return;
    }

  const TFrame& frame = puzzle.PuzzleFrame();
  for (int c = 1; c <= frame.CircleCount(); ++c)
    for (int d = 0; d < 2; ++d) {
      // with is true when the skin's frame direction matches this turn direction. It picks both
      // the sign of the frame numbers and which slot table reads them.
      const bool with = skin.FrameDirection() == (d == 1);
      const int sign = with ? 1 : -1;
      // At most three problems are reported for each circle and direction, so a wholly wrong table
      // gives three lines instead of one for every slot.
      int reported = 0;
      for (int s = 1; s <= slots && reported < 3; ++s) {
        std::optional<int> to = Destination(puzzle, c, d, s);
        if (!to) {
          report.Problem(where, Str("circle ", c, ", direction ", d, ": the turn table moves slot ", s,
                                    " off the circle"));
          ++reported;
          continue;
        }
        double start = AngleOf(skin, rest[static_cast<std::size_t>(s)]);
        double goal = AngleOf(skin, rest[static_cast<std::size_t>(*to)]);
        // How far the piece must go, measured in the direction of the turn.
        double span = d == 0 ? ClockwiseFrom(start, goal) : ClockwiseFrom(goal, start);
        // A valid step moves the piece strictly between 0 and pi in the turn's direction. Six
        // evenly spaced places, for example, give a span of pi/3.
        if (*to == s || span <= 0 || span >= Pi) {
          report.Problem(where, Str("circle ", c, ", direction ", d, ": slot ", s, " goes to slot ", *to,
                                    ", which is not a short step ", d == 0 ? "clockwise" : "anticlockwise"));
          ++reported;
          continue;
        }
        // Frame m of `frames` should show the piece m / frames of the way. With 4 frames, frame 2
        // expects 0.5 and is allowed to be off by 0.5 / 4 = 0.125. The first frame that fails ends
        // this slot.
        for (int m = 1; m < frames; ++m) {
          const TCentroid& piece = at(with, sign * m)[static_cast<std::size_t>(s)];
          if (piece.Weight == 0) {
            report.Problem(where, Str("circle ", c, ", direction ", d, ", frame ", sign * m,
                                      ": no piece shows slot ", s));
            ++reported;
            break;
          }
          double angle = AngleOf(skin, piece);
          double done = (d == 0 ? ClockwiseFrom(start, angle) : ClockwiseFrom(angle, start)) / span;
          // With span pi/3, a step back of 0.1 radians first reads (2 pi - 0.1) / (pi/3), about
          // 5.90. Subtracting 2 pi / span = 6 leaves about -0.10.
          if (done > 1.5) // a small step back shows as nearly a whole revolution
            done -= 2 * Pi / span;
          double expected = static_cast<double>(m) / frames;
          if (std::abs(done - expected) > 0.5 / frames) {
            report.Problem(where,
                           Str("circle ", c, ", direction ", d, ", frame ", sign * m, ": the piece of slot ",
                               s, " is ", std::lround(done * 100), "% of the way to slot ", *to,
                               " instead of ", std::lround(expected * 100), "%"));
            ++reported;
            break;
          }
        }
      }
    }
}

// How many labels the description's first slot-table line (its eleventh line) lists: the places the
// skin was painted for. The reader takes only as many as the puzzle has slots, so a skin of more
// places reads without a word and draws the rest as track. 0 when the description cannot be read.
std::size_t PaintedPlaces(const std::string& folder) {
  // Any failure to read gives 0, which never exceeds the slot count, so CheckSkin, which has
  // already loaded the skin, does not refuse it on this count.
  try {
    const std::vector<uint8_t> bytes = TReadOnlyFile(ResolveFileName(folder + "Skin.txt")).ReadAll();
    // Lines are split on carriage returns, and index 10 is the eleventh line.
    const std::vector<std::string> lines = SplitText(std::string(bytes.begin(), bytes.end()), "\r");
    if (lines.size() < 11) return 0;
    std::istringstream words(lines[10]);
    std::size_t labels = 0;
    // Counts the leading words that are all digits and stops at the first word that is not, so
    // trailing text is not counted.
    for (std::string word; words >> word && word.find_first_not_of("0123456789") == std::string::npos;)
      ++labels;
    return labels;
  } catch (const Exception&) {
    return 0;
  }
}

void CheckLabels(const TPuzzle& puzzle, const TSkin& skin, const std::string& where, TCheckReport& report) {
  const int slots = puzzle.Base().SlotCount;
  // All 256 labels are checked on both slot tables, including labels that no pixel uses. The first
  // label out of range ends the check.
  for (int side = 0; side < 2; ++side)
    for (int label = 0; label < 256; ++label)
      if (skin.SlotOf(side != 0, static_cast<uint8_t>(label)) > slots) {
        report.Problem(where,
                       Str("label ", label, " maps to slot ", int(skin.SlotOf(side != 0, uint8_t(label))),
                           ", beyond the ", slots, " slots"));
        return;
      }
  // WarnOfHiddenColours reads CellSize rows and columns of frame 0's shading picture, so every
  // shading picture must cover the cell.
  for (int f = 0; f < skin.FrameCount(); ++f)
    if (skin.Pict(f)->Width() < skin.CellSize() || skin.Pict(f)->Height() < skin.CellSize()) {
      report.Problem(where, Str("frame ", f, ": the shading picture is smaller than the cell"));
      return;
    }
}

// ---- colours ----

const char* const ColourNames[8] = {"black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"};

// Codes 0..7 are named, and higher codes print as their number.
std::string ColourName(int code) {
  return code < 8 ? ColourNames[code] : Str("colour ", code);
}

struct TRgb {
  double R = 0, G = 0, B = 0;
};

// Euclidean distance in RGB. Black to white is sqrt(3 * 255^2), about 441, the scale that
// HardToSee refers to.
double Apart(const TRgb& a, const TRgb& b) {
  return std::sqrt((a.R - b.R) * (a.R - b.R) + (a.G - b.G) * (a.G - b.G) + (a.B - b.B) * (a.B - b.B));
}

// Closer than this (of 441 from black to white) a piece and the ground around it are hard to tell apart.
constexpr double HardToSee = 64;

// A pixel of colour code `code` as the game composes it on its black ground: the shading lights the
// code's channels, and the opacity blends it over black.
TRgb Composed(int code, int shade, int opacity) {
  // Bits 0, 1 and 2 of the code light red, green and blue. Code 6 with shade 200 and full opacity
  // gives (0, 200, 200).
  const double v = shade * opacity / 255.0;
  return {(code & 1) ? v : 0, (code & 2) ? v : 0, (code & 4) ? v : 0};
}

// A colour of the puzzle's pieces whose pieces look like the ground around them, as the game composes
// frame 0: the mean colour of the pieces' pixels against the mean colour of the pixels within a few
// pixels of a piece that are no piece (the track in the colour of entry 0, and the black ground).
void WarnOfHiddenColours(const TPuzzle& puzzle, const TSkin& skin, const std::string& where,
                         TCheckReport& report) {
  constexpr int Band = 3;
  const int cell = skin.CellSize();
  const TBitmap *pict = skin.Pict(0), *alfa = skin.Alfa(0), *beta = skin.Beta(0);
  // A pixel belongs to a piece when the second slot table maps its label to a slot other than 0.
  auto isPiece = [&](int x, int y) { return skin.SlotOf(true, beta->ScanLine(y)[x]) != 0; };
  // The ground's colour is the initial colour of the position at slot 0 of circle 1. CheckSkin
  // calls this only when there is at least one circle.
  const int track = puzzle.InitialColors()[puzzle.PuzzleFrame().Circle(1).Slots[0]];
  double pieceShade = 0, pieces = 0;
  TRgb ground;
  double grounds = 0;
  for (int y = 0; y < cell; ++y)
    for (int x = 0; x < cell; ++x) {
      const int shade = pict->ScanLine(y)[x], opacity = alfa->ScanLine(y)[x];
      if (isPiece(x, y)) {
        // Piece pixels add only shade times opacity, because their colour depends on the piece.
        // Each colour code's channels are applied afterwards.
        pieceShade += shade * opacity / 255.0;
        ++pieces;
        continue;
      }
      bool near = false;
      // Scans the 7 by 7 square around the pixel and stops at the first piece pixel. Pixels
      // outside the cell do not count.
      for (int dy = -Band; dy <= Band && !near; ++dy)
        for (int dx = -Band; dx <= Band && !near; ++dx)
          near = x + dx >= 0 && x + dx < cell && y + dy >= 0 && y + dy < cell && isPiece(x + dx, y + dy);
      if (!near) continue;
      const TRgb c = Composed(track, shade, opacity);
      ground = {ground.R + c.R, ground.G + c.G, ground.B + c.B};
      ++grounds;
    }
  // With no piece pixel, or no ground pixel near one, there is nothing to compare.
  if (pieces == 0 || grounds == 0) return;
  ground = {ground.R / grounds, ground.G / grounds, ground.B / grounds};
  std::set<int> codes;
  // Each distinct initial colour of positions 1..N is tested once, at the mean piece shade and
  // full opacity. Codes 8 and above are skipped.
  for (int p = 1; p <= puzzle.PuzzleFrame().PositionCount(); ++p)
    codes.insert(puzzle.InitialColors()[p]);
  for (int code : codes)
    if (code < 8 && Apart(Composed(code, static_cast<int>(pieceShade / pieces), 255), ground) < HardToSee)
      report.Warning(where, Str(ColourName(code), " pieces are hard to see on this skin's ground; ",
                                "another colour shows them"));
}

} // namespace

// ---- the puzzle on its own ----

void CheckPuzzle(const TPuzzle& puzzle, const std::string& name, TCheckReport& report) {
  // Checking goes on after this problem, so the tables below are still reported.
  if (!puzzle.Playable()) report.Problem(name, Str("version ", int(puzzle.Version()), " is not playable"));
  const TFrame& frame = puzzle.PuzzleFrame();
  const int n = frame.PositionCount();
  const TByteTable<>& colours = puzzle.InitialColors();
  // Becomes true only for a puzzle with positions whose positions 2..N all share position 1's
  // colour. With N = 0 there is no warning.
  bool oneColour = n > 0;
  for (int p = 2; p <= n; ++p)
    oneColour = oneColour && colours[p] == colours[1];
  if (oneColour)
    report.Warning(name,
                   Str("every piece is ", ColourName(colours[1]),
                       ", so every turn leaves the puzzle solved; give the pieces two colours or more"));
  for (int c = 1; c <= frame.CircleCount(); ++c) {
    const TByteTable<>* tables[2] = {&frame.TurnTable(c, TTurnDirection::Clockwise),
                                     &frame.TurnTable(c, TTurnDirection::Anticlockwise)};
    bool permutations = true;
    for (int d = 0; d < 2; ++d) {
      // seen counts each source position. A second appearance, or a value outside 1..N, means the
      // table is not a permutation, and only the first bad entry is reported for each direction.
      std::vector<int> seen(static_cast<std::size_t>(n) + 1, 0);
      for (int k = 1; k <= n; ++k) {
        int from = (*tables[d])[k];
        if (from < 1 || from > n || seen[static_cast<std::size_t>(from)]++) {
          report.Problem(name,
                         Str("circle ", c, ", direction ", d, ": the turn table is not a permutation of 1..",
                             n, " (entry ", k, " is ", from, ")"));
          permutations = false;
          break;
        }
      }
    }
    // The undo test runs only when both tables are permutations, because it indexes one table with
    // the other's values. If the anticlockwise table holds 5 at entry 3, the clockwise table must
    // hold 3 at entry 5.
    if (permutations)
      for (int k = 1; k <= n; ++k)
        if ((*tables[0])[(*tables[1])[k]] != k) {
          report.Problem(name,
                         Str("circle ", c, ": the two directions do not undo each other at position ", k));
          break;
        }
    const TCircle& circle = frame.Circle(c);
    // Slot 0 is included, and values 0..N pass.
    for (int s = 0; s <= puzzle.Base().SlotCount; ++s)
      if (circle.Slots[s] > n)
        report.Problem(name, Str("circle ", c, ": slot ", s, " names position ", int(circle.Slots[s]),
                                 ", beyond the ", n, " positions"));
  }
}

void CheckSkin(const TPuzzle& puzzle, const std::string& folder, TCheckReport& report) {
  TSkin skin;
  // The base is set before the description loads, since the reader takes only as many labels as
  // the base has slots.
  skin.SetBase(puzzle.Base());
  try {
    skin.LoadFromTextFile(folder + "Skin.txt");
    // A description that reads but whose version is not valid stops here, before any picture
    // loads.
    if (!skin.Valid()) {
      report.Problem(folder, "the description's version is not 1");
      return;
    }
    skin.LoadPictures(folder);
  } catch (const Exception& e) {
    report.Problem(folder, e.Message());
    return;
  }
  // A skin painted for more places than the puzzle has is refused outright, because the reader
  // would take its extra places as track without a word.
  const std::size_t painted = PaintedPlaces(folder), slots = puzzle.Base().SlotCount;
  if (painted > slots) {
    report.Problem(folder, Str("the skin draws rings of ", painted, " places; this puzzle has ", slots));
    return;
  }
  // Labels and picture sizes are checked first, then motion. Both run even when the first reports,
  // each reporting its own problems.
  CheckLabels(puzzle, skin, folder, report);
  CheckMotion(puzzle, skin, folder, report);
  // The hidden-colour warning reads circle 1, so it runs only when there is a circle.
  if (puzzle.PuzzleFrame().CircleCount() > 0) WarnOfHiddenColours(puzzle, skin, folder, report);
}

void CheckDrawnByItsBase(const TPuzzle& puzzle, const std::string& file, const std::string& game,
                         TCheckReport& report) {
  // Only the first installed puzzle of the same base is compared, with this file left out. When
  // none is installed nothing is checked.
  const auto others = PuzzlesOfBase(puzzle.Base().BaseNumber, InstalledPuzzleFolders(game), file);
  if (!others.empty()) CheckSameGeometry(puzzle, file, *others.front(), game, report);
}
