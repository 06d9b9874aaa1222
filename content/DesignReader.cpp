#include "content/DesignReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <sstream>

namespace {

constexpr double Degree = M_PI / 180;

const std::array<const char*, 8> ColourNames = {"black", "red",     "green", "yellow",
                                                "blue",  "magenta", "cyan",  "white"};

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

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  for (std::string w; in >> w;)
    words.push_back(w);
  return words;
}

// "colours" or "colors", alone or with a selector.
bool IsColourKey(const std::string& key) {
  const std::vector<std::string> words = Words(key);
  return !words.empty() && (words[0] == "colours" || words[0] == "colors");
}

class TDesignParser {
public:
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
  int FLine = 0;
  std::string FLattice = "row";
  double FCrossDegrees = 0; // "radius = cross A": found once the spacing is known
  int FSpacing = 0;
  bool FNamed = false;
};

double TDesignParser::Number(const std::string& text, double min, double max) const {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end || !std::isfinite(value)) Fail("\"" + text + "\" is not a number");
  if (value < min || value > max) {
    std::ostringstream range;
    range << text << " is not between " << min << " and " << max;
    Fail(range.str());
  }
  return value;
}

int TDesignParser::Whole(const std::string& text, int min, int max) const {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end) Fail("\"" + text + "\" is not a whole number");
  if (value < min || value > max)
    Fail(text + " is not between " + std::to_string(min) + " and " + std::to_string(max));
  return value;
}

// Names become parts of file names, so they keep to letters, digits, "-" and "_".
std::string TDesignParser::PlainName(const std::string& text) const {
  const bool plain = !text.empty() && text.size() <= 32 && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
  if (!plain) Fail("a name is 1 to 32 letters, digits, \"-\" or \"_\": \"" + text + "\"");
  return text;
}

int TDesignParser::Colour(const std::string& word) const {
  if (word == "-") return KeepColour;
  for (std::size_t i = 0; i < ColourNames.size(); ++i)
    if (word == ColourNames[i]) return static_cast<int>(i);
  Fail("\"" + word +
       "\" is not a colour (black, red, green, yellow, blue, magenta, cyan, white, or - to keep)");
}

void TDesignParser::Line(int number, const std::string& key, const std::string& value) {
  FLine = number;
  if (key == "puzzle") {
    TPuzzleDesign puzzle;
    puzzle.Name = PlainName(value);
    puzzle.Line = number;
    for (const TPuzzleDesign& other : FDesign.Puzzles)
      if (other.Name == puzzle.Name) Fail("a second puzzle named " + puzzle.Name);
    FDesign.Puzzles.push_back(puzzle);
  } else if (FDesign.Puzzles.empty())
    BaseLine(key, value);
  else
    PuzzleLine(key, value);
}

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
  } else if (key == "first place")
    base.PlaceOffset = Number(value, -360, 360) * Degree;
  else if (key == "lattice")
    Lattice(value);
  else if (key == "spacing") {
    FSpacing = Whole(value, 1, 4096);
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
    Fail("unknown key \"" + key + "\"");
}

void TDesignParser::Circle(const std::string& value) {
  std::vector<std::string> words = Words(value);
  if (words.size() != 2) Fail("a circle is two lattice coordinates, \"U V\"");
  if (FDesign.Base.Circles.size() == MaxCircles) Fail("more than eight circles");
  FDesign.Base.Circles.push_back({Whole(words[0], -128, 127), Whole(words[1], -128, 127)});
  FDesign.Lines.Circles.push_back(FLine);
}

void TDesignParser::Lattice(const std::string& value) {
  if (value != "row" && value != "square" && value != "hexagonal")
    Fail("the lattice is row, square or hexagonal, not \"" + value + "\"");
  FLattice = value;
}

void TDesignParser::Radius(const std::string& value) {
  std::vector<std::string> words = Words(value);
  FDesign.Lines.Radius = FLine;
  if (words.size() == 2 && words[0] == "cross")
    FCrossDegrees = Number(words[1], 1, 89);
  else if (words.size() == 1) {
    FCrossDegrees = 0;
    FDesign.Base.Radius = Number(words[0], 1, 4096);
  } else
    Fail("the radius is a number of pixels, or \"cross A\" (neighbours cross A degrees either side of the "
         "line between their centres)");
}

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
    Fail("unknown key \"" + key + "\"");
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
         "R\"");
  return where;
}

TColourRule TDesignParser::Rule(const std::string& value) const {
  using K = TColourRule::TKind;
  std::vector<std::string> words = Words(value);
  if (words.empty()) Fail("a colour line needs a rule");
  static const std::array<std::pair<const char*, K>, 7> kinds = {{{"all", K::All},
                                                                  {"circles", K::Circles},
                                                                  {"mix", K::Mix},
                                                                  {"sectors", K::Sectors},
                                                                  {"arcs", K::Arcs},
                                                                  {"bands", K::Bands},
                                                                  {"each", K::Each}}};
  auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return words[0] == k.first; });
  if (kind == kinds.end())
    Fail("unknown colour rule \"" + words[0] + "\" (all, circles, mix, sectors, arcs, bands or each)");
  TColourRule rule;
  rule.Kind = kind->second;
  std::size_t next = 1;
  if (rule.Kind == K::Sectors || rule.Kind == K::Arcs || rule.Kind == K::Bands) {
    if (words.size() < 2) Fail(std::string(kind->first) + " needs how many");
    rule.Parts = Whole(words[next++], 1, 255);
  }
  if (rule.Kind == K::Sectors) {
    if (words.size() < 3) Fail("sectors need where the first starts, in degrees");
    rule.FromDegrees = Number(words[next++], -360, 360);
  }
  for (; next < words.size(); ++next)
    rule.Colours.push_back(Colour(words[next]));
  if (rule.Colours.empty()) Fail("a colour rule names its colours");
  if (rule.Kind == K::All && rule.Colours.size() != 1) Fail("\"all\" takes one colour");
  if ((rule.Kind == K::Sectors || rule.Kind == K::Bands) && rule.Colours.size() != std::size_t(rule.Parts))
    Fail(std::string(kind->first) + " " + std::to_string(rule.Parts) + " takes " +
         std::to_string(rule.Parts) + " colours, not " + std::to_string(rule.Colours.size()));
  return rule;
}

TDesign TDesignParser::Finish() {
  FLine = 0;
  TBaseDesign& base = FDesign.Base;
  if (!FDesign.Lines.Base) Fail("no \"base =\" line");
  if (!FNamed) Fail("no \"name =\" line");
  if (!FDesign.Lines.Places) Fail("no \"places =\" line");
  if (!FDesign.Lines.Spacing) Fail("no \"spacing =\" line");
  if (!FDesign.Lines.Radius) Fail("no \"radius =\" line");
  if (!FDesign.Lines.PieceSize) Fail("no \"piece size =\" line");
  if (base.Circles.empty()) Fail("no \"circle =\" line");
  if (FDesign.Puzzles.empty()) Fail("no \"puzzle =\" line");
  for (const TPuzzleDesign& puzzle : FDesign.Puzzles)
    if (puzzle.Colours.empty())
      throw EDesign(FDesign.Source, puzzle.Line, "puzzle " + puzzle.Name + " has no colours");

  const int d = FSpacing;
  base.UStepX = d;
  if (FLattice == "square") base.VStepY = d;
  if (FLattice == "hexagonal") {
    if (d % 2)
      throw EDesign(FDesign.Source, FDesign.Lines.Spacing, "a hexagonal lattice needs an even spacing");
    base.VStepX = d / 2;
    base.VStepY = -static_cast<int>(std::lround(d * std::sqrt(3.0) / 2));
  }
  if (FCrossDegrees > 0) base.Radius = d / (2 * std::cos(FCrossDegrees * Degree));
  base.BallRadius *= base.Radius;
  // A margin of 4 pixels beyond the pieces keeps their soft edges inside the circle's window ellipse.
  base.CellSize = 2 * static_cast<int>(std::ceil(base.Radius + base.BallRadius + 4));
  return FDesign;
}

} // namespace

TDesign ReadDesign(const std::string& text, const std::string& source) {
  TDesignParser parser(source);
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const auto equals = line.find('=');
    if (equals == std::string::npos) throw EDesign(source, number, "a line is \"key = value\"");
    std::string key;
    for (const std::string& w : Words(line.substr(0, equals)))
      key += (key.empty() ? "" : " ") + w;
    parser.Line(number, key, Trim(line.substr(equals + 1)));
  }
  return parser.Finish();
}
