/*
 * Turns the text of a design file into a TDesign. ReadDesign drops comments and blank lines,
 * splits each line at its first "=", rejoins the key's words with single spaces and passes key and
 * value to TDesignParser::Line. Line sends lines to BaseLine until the first "puzzle =" line and
 * to PuzzleLine after it, so every base line must come before the puzzles. Base keys record their
 * line numbers in FDesign.Lines, which lets Finish see which required lines are absent and point
 * later messages at the right line. Every refusal throws EDesign with the current line and, where
 * it can, a replacement found by edit distance against the known words.
 */
#include "content/DesignReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <sstream>

namespace {

// Turns degrees into radians, for "first place" and for the "cross" angle of the radius.
constexpr double Degree = M_PI / 180;

// A colour's index here is its code: black 0, red 1, green 2, blue 4, white 7. Colour returns this
// index, so the order must not change.
const std::array<const char*, 8> ColourNames = {"black", "red",     "green", "yellow",
                                                "blue",  "magenta", "cyan",  "white"};

// Returns "" for a line made only of spaces, tabs or carriage returns. Carriage returns count as
// blanks so that lines ending in "\r\n" read the same as lines ending in "\n".
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The keys of the base's lines and of a puzzle's, so that a key in the wrong place gets the right reason.
const std::array<const char*, 9> BaseKeys = {"base",    "name",   "places",     "first place", "lattice",
                                             "spacing", "radius", "piece size", "circle"};

bool IsBaseKey(const std::string& key) {
  return std::find(BaseKeys.begin(), BaseKeys.end(), key) != BaseKeys.end();
}

// Runs of blanks count as one separator, and empty text gives no words.
std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  for (std::string w; in >> w;)
    words.push_back(w);
  return words;
}

// "colours" or "colors", alone or with a selector.
bool IsColourKey(const std::string& key) {
  // Only the whole first word is compared: "colours where shared" passes, "colourful" does not.
  const std::vector<std::string> words = Words(key);
  return !words.empty() && (words[0] == "colours" || words[0] == "colors");
}

// How many letters must be put in, left out or changed to turn a into b.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  // A one-row Levenshtein table. row[j] holds the distance from the first i letters of a to the
  // first j letters of b, and diagonal keeps the previous row's value at j-1 before it is
  // overwritten. For example, "colurs" against "colours" gives 1.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j)
    row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      // The three choices are dropping a letter (from above), adding one (from the left), and
      // keeping or changing one (from the diagonal).
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The word of choices nearest to word, when it is near enough to be what was meant; empty otherwise.
template <typename TWords> std::string Nearest(const std::string& word, const TWords& choices) {
  std::string best;
  // A choice is accepted only below max(2, size/3) + 1, so words of up to 8 letters may be at most
  // 2 edits away. Because the test is strict, the first of several equally near choices is kept,
  // and each match lowers the bar for the next.
  std::size_t distance = std::max<std::size_t>(2, word.size() / 3) + 1;
  for (const auto& choice : choices) {
    const std::size_t d = EditDistance(word, choice);
    if (d < distance) {
      distance = d;
      best = choice;
    }
  }
  return best;
}

// Suggestions always spell "colours", although IsColourKey also accepts "colors".
const std::array<const char*, 3> PuzzleKeys = {"puzzle", "rank", "colours"};

// ": did you mean ..." for a key that is no key: the nearest key, with a selector kept as it was.
std::string KeyMend(const std::string& key, bool inPuzzle) {
  const std::vector<std::string> words = Words(key);
  // A key of several words whose first word is close to "colours" keeps the rest as typed, so
  // "colurs where shared" becomes "colours where shared". The substr works because ReadDesign
  // builds keys without leading blanks.
  if (words.size() > 1 && Nearest(words[0], std::array{"colours", "colors"}) != "")
    return "; did you mean \"colours" + key.substr(words[0].size()) + "\"?";
  // Inside a puzzle only puzzle keys are offered; above the first puzzle, the base keys are
  // offered as well.
  std::vector<std::string> keys(PuzzleKeys.begin(), PuzzleKeys.end());
  if (!inPuzzle) keys.insert(keys.end(), BaseKeys.begin(), BaseKeys.end());
  const std::string nearest = Nearest(key, keys);
  if (!nearest.empty()) return "; did you mean \"" + nearest + "\"?";
  // When no key is close enough, the message lists every key allowed in that place.
  std::string list;
  for (const std::string& k : keys)
    list += (list.empty() ? "" : ", ") + k;
  return " (the keys " + std::string(inPuzzle ? "of a puzzle" : "here") + " are " + list + ")";
}

// A key = value line for a line without "=": the line's first words when they are a key.
std::string LineMend(const std::string& line) {
  // Tries the first two words before the first one, so two-word keys such as "piece size" win. For
  // example, "radius cross 45" fails as "radius cross", then matches "radius" and gives ': write
  // "radius = cross 45"'.
  const std::vector<std::string> words = Words(line);
  for (std::size_t n = std::min<std::size_t>(2, words.size()); n >= 1; --n) {
    std::string key;
    for (std::size_t i = 0; i < n; ++i)
      key += (i ? " " : "") + words[i];
    if (IsBaseKey(key) || key == "puzzle" || key == "rank" || IsColourKey(key)) {
      std::string value;
      for (std::size_t i = n; i < words.size(); ++i)
        value += (i > n ? " " : "") + words[i];
      return ": write \"" + key + " = " + value + "\"";
    }
  }
  return ", or a comment after \"#\"";
}

// Whether text is a number, whole or with decimals.
bool IsNumber(const std::string& text) {
  // The whole text must be used up and empty text is refused. from_chars takes no leading blanks
  // and no "+", so "+3" is not a number here.
  double value = 0;
  const char* end = text.data() + text.size();
  return std::from_chars(text.data(), end, value).ptr == end && !text.empty();
}

// A number for a message: as short as it can be and still exact to two decimals.
std::string Decimal(double value) {
  // Rounds to hundredths and then relies on default stream formatting to drop trailing zeros:
  // 0.1234 gives "0.12" and 12.0 gives "12".
  std::ostringstream out;
  out << std::round(value * 100) / 100;
  return out.str();
}

// Receives one call to Line for each line in file order, then one call to Finish. Fail reads
// FLine, so every message names the line being parsed.
class TDesignParser {
public:
  // The source is kept in the design so that later EDesign messages can name the file.
  TDesignParser(const std::string& source) { FDesign.Source = source; }
  void Line(int number, const std::string& key, const std::string& value);
  TDesign Finish();

private:
  [[noreturn]] void Fail(const std::string& reason) const { throw EDesign(FDesign.Source, FLine, reason); }
  double Number(const std::string& text, double min, double max) const;
  int Whole(const std::string& text, int min, int max) const;
  std::string PlainName(const std::string& text) const;
  int Colour(const std::string& word) const;
  void BaseLine(const std::string& key, const std::string& value);
  void Circle(const std::string& value);
  void Lattice(const std::string& value);
  void Radius(const std::string& value);
  void PuzzleLine(const std::string& key, const std::string& value);
  TColourSelector Selector(const std::vector<std::string>& words) const;
  TColourRule Rule(const std::string& value) const;

  TDesign FDesign;
  // The line now being parsed. Finish sets it to 0.
  int FLine = 0;
  // Kept as text until Finish, because the lattice steps depend on the spacing, which may come
  // later in the file.
  std::string FLattice = "row";
  // Set by the "name" line, which has no entry in FDesign.Lines.
  bool FNamed = false;
};

// A number min..max. A refusal offers the number the text begins with, or the nearest end of the
// range, when that would do.
double TDesignParser::Number(const std::string& text, double min, double max) const {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  const std::string range = Decimal(min) + " and " + Decimal(max);
  // If the text starts with a usable number, that prefix is offered. For example, "12px" in
  // 1..4096 stops at "p" and gives "write 12". Text that is not numeric, or is infinite or NaN,
  // gets the range instead.
  if (error != std::errc() || ptr != end || !std::isfinite(value)) {
    if (error == std::errc() && ptr != text.data() && std::isfinite(value) && value >= min && value <= max)
      Fail("\"" + text + "\" is not a number: write " + std::string(text.data(), ptr));
    Fail("\"" + text + "\" is not a number: write one between " + range);
  }
  // For example, "5000" in 1..4096 gives "5000 is not between 1 and 4096: 4096 is the nearest that
  // is".
  if (value < min || value > max)
    Fail(text + " is not between " + range + ": " + Decimal(value < min ? min : max) +
         " is the nearest that is");
  return value;
}

// A whole number in min..max. When the integer parse stops early or overflows, the text is tried
// as a decimal and its rounded value is offered if in range. For example, "2.6" for places gives
// "write 3".
int TDesignParser::Whole(const std::string& text, int min, int max) const {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  const std::string range = std::to_string(min) + " and " + std::to_string(max);
  if (error != std::errc() || ptr != end) {
    double decimal = 0;
    const auto [dend, derror] = std::from_chars(text.data(), end, decimal);
    if (derror == std::errc() && dend == end && std::isfinite(decimal) && std::round(decimal) >= min &&
        std::round(decimal) <= max)
      Fail("\"" + text + "\" is not a whole number: write " + Decimal(std::round(decimal)));
    Fail("\"" + text + "\" is not a whole number: write one between " + range);
  }
  if (value < min || value > max)
    Fail(text + " is not between " + range + ": " + std::to_string(value < min ? min : max) +
         " is the nearest that is");
  return value;
}

// Names become parts of file names, so they keep to letters, digits, "-" and "_".
std::string TDesignParser::PlainName(const std::string& text) const {
  auto allowed = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; };
  const bool plain = !text.empty() && text.size() <= 32 && std::all_of(text.begin(), text.end(), allowed);
  if (!plain) {
    std::string mended;
    std::copy_if(text.begin(), text.end(), std::back_inserter(mended), allowed);
    mended = mended.substr(0, 32);
    Fail("a name is 1 to 32 letters, digits, \"-\" or \"_\": \"" + text + "\"" +
         (mended.empty() ? "" : " (\"" + mended + "\" would do)"));
  }
  return text;
}

// "-" gives KeepColour; any listed name gives its index. Fail never returns, so no value follows
// it.
int TDesignParser::Colour(const std::string& word) const {
  if (word == "-") return KeepColour;
  for (std::size_t i = 0; i < ColourNames.size(); ++i)
    if (word == ColourNames[i]) return static_cast<int>(i);
  const std::string nearest = Nearest(word, ColourNames);
  Fail("\"" + word +
       "\" is not a colour (black, red, green, yellow, blue, magenta, cyan, white, or - to keep)" +
       (nearest.empty() ? "" : "; did you mean \"" + nearest + "\"?"));
}

// A "puzzle =" line opens a new puzzle, and every later line goes to the last one. A repeated name
// gets a numbered suggestion: a third "Easy" offers "Easy-3".
void TDesignParser::Line(int number, const std::string& key, const std::string& value) {
  FLine = number;
  if (key == "puzzle") {
    TPuzzleDesign puzzle;
    puzzle.Name = PlainName(value);
    puzzle.Line = number;
    for (const TPuzzleDesign& other : FDesign.Puzzles)
      if (other.Name == puzzle.Name)
        Fail("a second puzzle named " + puzzle.Name + ": give it another name, such as " +
             puzzle.Name.substr(0, 30) + "-" + std::to_string(FDesign.Puzzles.size() + 1));
    FDesign.Puzzles.push_back(puzzle);
  } else if (FDesign.Puzzles.empty())
    BaseLine(key, value);
  else
    PuzzleLine(key, value);
}

// A key given twice keeps its later value and line. Each line recorded in FDesign.Lines is what
// Finish checks for presence.
void TDesignParser::BaseLine(const std::string& key, const std::string& value) {
  TBaseDesign& base = FDesign.Base;
  if (key == "base") {
    base.BaseNumber = static_cast<uint8_t>(Whole(value, 1, 255));
    FDesign.Lines.Base = FLine;
  } else if (key == "name") {
    base.Name = PlainName(value);
    FNamed = true;
  } else if (key == "places") {
    base.Places = Whole(value, 2, 64);
    FDesign.Lines.Places = FLine;
  } else if (key == "first place") {
    // Stored in radians; the range is -360..360 degrees.
    base.PlaceOffset = Number(value, -360, 360) * Degree;
    FDesign.Lines.FirstPlace = FLine;
  } else if (key == "lattice")
    Lattice(value);
  else if (key == "spacing") {
    FDesign.Spacing = Whole(value, 1, 4096);
    FDesign.Lines.Spacing = FLine;
  } else if (key == "radius")
    Radius(value);
  else if (key == "piece size") {
    base.BallRadius = Number(value, 0.01, 1); // a share of the radius until the radius is known
    FDesign.Lines.PieceSize = FLine;
  } else if (key == "circle")
    Circle(value);
  else if (key == "rank" || IsColourKey(key))
    Fail("\"" + key + "\" belongs to a puzzle: a \"puzzle =\" line comes first");
  else
    Fail("unknown key \"" + key + "\"" + KeyMend(key, false));
}

// Takes exactly two whole coordinates in -128..127. Their line is pushed next to the circle, so
// Lines.Circles[i] belongs to Circles[i]. The count is checked before the push, so a line is
// refused once MaxCircles are held.
void TDesignParser::Circle(const std::string& value) {
  std::vector<std::string> words = Words(value);
  if (words.size() != 2) Fail("a circle is two lattice coordinates, \"U V\", as in \"circle = 1 0\"");
  if (FDesign.Base.Circles.size() == MaxCircles)
    Fail("more than eight circles: leave out this line and the circle lines below it");
  FDesign.Base.Circles.push_back({Whole(words[0], -128, 127), Whole(words[1], -128, 127)});
  FDesign.Lines.Circles.push_back(FLine);
}

// Only the name is kept; Finish turns it into steps.
void TDesignParser::Lattice(const std::string& value) {
  if (value != "row" && value != "square" && value != "hexagonal") {
    const std::string nearest = Nearest(value, std::array{"row", "square", "hexagonal"});
    Fail("the lattice is row, square or hexagonal, not \"" + value + "\"" +
         (nearest.empty() ? "" : "; did you mean \"" + nearest + "\"?"));
  }
  FLattice = value;
}

// The last radius line wins. A plain number sets CrossDegrees to -1, so it replaces an earlier
// "cross" line. The value must start with a digit, so "-5" or ".5" gets the usage message.
void TDesignParser::Radius(const std::string& value) {
  std::vector<std::string> words = Words(value);
  FDesign.Lines.Radius = FLine;
  if (words.size() == 2 && words[0] == "cross")
    FDesign.CrossDegrees = Number(words[1], 0, 89);
  else if (words.size() == 1 && words[0].find_first_of("0123456789") == 0) {
    FDesign.CrossDegrees = -1;
    FDesign.Base.Radius = Number(words[0], 1, 4096);
  } else
    Fail("the radius is a number of pixels, or \"cross A\" (neighbours cross A degrees either side of the "
         "line between their centres, 0 to touch), as in \"radius = cross 45\"");
}

// Colour lines are kept in file order, each with its line number.
void TDesignParser::PuzzleLine(const std::string& key, const std::string& value) {
  TPuzzleDesign& puzzle = FDesign.Puzzles.back();
  if (key == "rank")
    puzzle.Rank = Whole(value, 1, 99);
  else if (IsColourKey(key)) {
    TColourLine line;
    line.Line = FLine;
    line.Where = Selector(Words(key));
    line.Rule = Rule(value);
    puzzle.Colours.push_back(line);
  } else if (IsBaseKey(key))
    Fail("\"" + key + "\" belongs to the base, above the first \"puzzle =\" line");
  else
    Fail("unknown key \"" + key + "\"" + KeyMend(key, true));
}

// "colours", "colours where shared", "colours where on circle 2", "colours where beyond 2.2".
TColourSelector TDesignParser::Selector(const std::vector<std::string>& words) const {
  TColourSelector where;
  if (words.size() == 1) return where;
  const std::size_t n = words.size();
  if (words[1] == "where" && n == 3 && words[2] == "shared")
    where.Kind = TColourSelector::TKind::Shared;
  else if (words[1] == "where" && n == 5 && words[2] == "on" && words[3] == "circle") {
    where.Kind = TColourSelector::TKind::OnCircle;
    where.Circle = Whole(words[4], 1, MaxCircles);
  } else if (words[1] == "where" && n == 4 && words[2] == "beyond") {
    where.Kind = TColourSelector::TKind::Beyond;
    where.Radii = Number(words[3], 0, 1000);
  } else
    Fail("a colour line is \"colours\" or \"colours where shared\", \"where on circle C\" or \"where beyond "
         "R\", as in \"colours where on circle 2 = all red\"");
  return where;
}

// The first word picks the kind. Sectors, arcs and bands then need a count, sectors also a start
// angle, and every word left is a colour. For example, "sectors 3 -90 red green blue" gives Parts
// 3, FromDegrees -90 and colours 1, 2, 4.
TColourRule TDesignParser::Rule(const std::string& value) const {
  using K = TColourRule::TKind;
  std::vector<std::string> words = Words(value);
  if (words.empty()) Fail("a colour line needs a rule, as in \"colours = all red\"");
  static const std::array<std::pair<const char*, K>, 7> kinds = {{{"all", K::All},
                                                                  {"circles", K::Circles},
                                                                  {"mix", K::Mix},
                                                                  {"sectors", K::Sectors},
                                                                  {"arcs", K::Arcs},
                                                                  {"bands", K::Bands},
                                                                  {"each", K::Each}}};
  auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return words[0] == k.first; });
  if (kind == kinds.end()) {
    std::vector<std::string> names;
    for (const auto& k : kinds)
      names.push_back(k.first);
    const std::string nearest = Nearest(words[0], names);
    Fail("unknown colour rule \"" + words[0] + "\" (all, circles, mix, sectors, arcs, bands or each)" +
         (nearest.empty() ? "" : "; did you mean \"" + nearest + "\"?"));
  }
  TColourRule rule;
  rule.Kind = kind->second;
  std::size_t next = 1;
  const std::string example = rule.Kind == K::Sectors ? "\"sectors 3 -90 red green blue\""
                              : rule.Kind == K::Arcs  ? "\"arcs 2 red yellow green cyan\""
                                                      : "\"bands 2 red blue\"";
  if (rule.Kind == K::Sectors || rule.Kind == K::Arcs || rule.Kind == K::Bands) {
    // Tested with IsNumber before Whole, so "bands red blue" is told to give a count instead of
    // being told "red" is not a whole number.
    if (words.size() < 2 || !IsNumber(words[1]))
      Fail(std::string(kind->first) + " needs how many, before the colours, as in " + example);
    rule.Parts = Whole(words[next++], 1, 255);
  }
  if (rule.Kind == K::Sectors) {
    if (words.size() < 3 || !IsNumber(words[2]))
      Fail("sectors need where the first starts, in degrees, before the colours, as in " + example);
    rule.FromDegrees = Number(words[next++], -360, 360);
  }
  for (; next < words.size(); ++next)
    rule.Colours.push_back(Colour(words[next]));
  if (rule.Colours.empty()) Fail("a colour rule names its colours, as in " + example);
  if (rule.Kind == K::All && rule.Colours.size() != 1)
    Fail("\"all\" takes one colour, as in \"all " + words[1] + "\"");
  // Sectors and bands need exactly Parts colours; arcs are not held to a count here. For example,
  // "bands 3 red blue" gives "add 1, or make it bands 2".
  const auto parts = static_cast<std::size_t>(rule.Parts), given = rule.Colours.size();
  if ((rule.Kind == K::Sectors || rule.Kind == K::Bands) && given != parts)
    Fail(std::string(kind->first) + " " + std::to_string(parts) + " takes " + std::to_string(parts) +
         " colours, not " + std::to_string(given) + ": " + (given < parts ? "add " : "leave out ") +
         std::to_string(given < parts ? parts - given : given - parts) + ", or make it " + kind->first + " " +
         std::to_string(given));
  return rule;
}

// FLine is 0 here, so the missing-line refusals are not tied to the last line read. The first
// missing line in this order is the one reported.
TDesign TDesignParser::Finish() {
  FLine = 0;
  TBaseDesign& base = FDesign.Base;
  // A missing line is refused with a line that would do, for the maker to start from.
  auto missing = [&](const char* key, const std::string& example) {
    Fail("no \"" + std::string(key) + " =\" line: add one above the first \"puzzle =\", such as \"" + key +
         " = " + example + "\"");
  };
  if (!FDesign.Lines.Base) missing("base", "100");
  if (!FNamed) missing("name", "Mine");
  if (!FDesign.Lines.Places) missing("places", "12");
  if (!FDesign.Lines.Spacing) missing("spacing", "200");
  if (!FDesign.Lines.Radius) missing("radius", "cross 45");
  if (!FDesign.Lines.PieceSize)
    missing("piece size", Decimal(std::floor(80 * std::sin(M_PI / base.Places)) / 100));
  if (base.Circles.empty()) missing("circle", "0 0");
  if (FDesign.Puzzles.empty())
    Fail("no \"puzzle =\" line: add one at the end, such as \"puzzle = Easy\", with a colour line below it");
  // The offered colours run red through cyan as ColourNames[1 + c % 6]: three circles give " red
  // green yellow", and a seventh circle comes back to red.
  for (const TPuzzleDesign& puzzle : FDesign.Puzzles)
    if (puzzle.Colours.empty()) {
      std::string colours;
      for (std::size_t c = 0; c < base.Circles.size(); ++c)
        colours += std::string(" ") + ColourNames[1 + c % (ColourNames.size() - 2)];
      throw EDesign(FDesign.Source, puzzle.Line,
                    "puzzle " + puzzle.Name +
                        " has no colours: add a line below it such as \"colours = circles" + colours + "\"");
    }

  // UStepX is always the spacing. For d = 200, square sets VStepY to 200, and hexagonal sets
  // VStepX to 100 and VStepY to -173. An odd spacing is refused so that d / 2 is exact.
  const int d = FDesign.Spacing;
  base.UStepX = d;
  if (FLattice == "square") base.VStepY = d;
  if (FLattice == "hexagonal") {
    if (d % 2)
      throw EDesign(FDesign.Source, FDesign.Lines.Spacing,
                    "a hexagonal lattice needs an even spacing: " + std::to_string(d - 1) + " or " +
                        std::to_string(d + 1) + " would do");
    base.VStepX = d / 2;
    base.VStepY = -static_cast<int>(std::lround(d * std::sqrt(3.0) / 2));
  }
  // With "cross A", radius = d / (2 cos A). With d = 200, A = 45 gives 141.42 and A = 0 gives 100,
  // so neighbours just touch.
  if (FDesign.CrossDegrees >= 0) base.Radius = d / (2 * std::cos(FDesign.CrossDegrees * Degree));
  // Turns the "piece size" share into pixels: 0.2 of 141.42 is 28.28.
  base.BallRadius *= base.Radius;
  // A margin of 4 pixels beyond the pieces keeps their soft edges inside the circle's window ellipse.
  base.CellSize = 2 * static_cast<int>(std::ceil(base.Radius + base.BallRadius + 4));
  return FDesign;
}

} // namespace

// Every line counts toward the numbering, blank and comment lines included. "#" cuts the line
// wherever it appears, values included. The split is at the first "=", so a value may itself hold
// "=".
TDesign ReadDesign(const std::string& text, const std::string& source) {
  TDesignParser parser(source);
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const auto equals = line.find('=');
    if (equals == std::string::npos)
      throw EDesign(source, number, "a line is \"key = value\"" + LineMend(line));
    std::string key;
    for (const std::string& w : Words(line.substr(0, equals)))
      key += (key.empty() ? "" : " ") + w;
    parser.Line(number, key, Trim(line.substr(equals + 1)));
  }
  return parser.Finish();
}
