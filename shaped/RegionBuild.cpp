#include "shaped/RegionBuild.h"

#include "platform/rtl/Arith.h"
#include "platform/rtl/SplitText.h"

#include <utility>

namespace {

// The whole string is level 1; "{" lines open the others.
constexpr size_t MaxLevels = 15;

struct TLevel {
  std::optional<TRegion> Shape;
  TCombineMode Operation = TCombineMode::Or;
  // The first shape of a level is taken as it is, whatever the level's operation.
  bool WaitsForFirstShape = true;

  void Fold(TRegion shape) {
    if (WaitsForFirstShape) {
      Shape = std::move(shape);
      WaitsForFirstShape = false;
    } else {
      Shape->CombineWith(shape, Operation);
    }
  }
};

// A rectangle given with its corners swapped describes the same rectangle, as the platform's region
// calls read it.
TRect Normalized(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return {left, top, right, bottom};
}

int32_t Magnitude(int32_t value) {
  return value < 0 ? CheckedNeg(value) : value;
}

// Shapes are made only inside the window system's 16-bit coordinate space (edges from -32768 to
// 32768); outside it the platform makes no region and the line adds nothing. This also keeps a mistyped
// ellipse of a billion rows from being scan-converted.
constexpr int32_t MinCoordinate = -32768;
constexpr int32_t MaxCoordinate = 32768;

bool InWindowSpace(const std::vector<int32_t>& values) {
  for (const int32_t v : values)
    if (v < MinCoordinate || v > MaxCoordinate) return false;
  return true;
}

bool IsOddAndAtLeastFive(size_t commas) {
  return commas >= 5 && commas % 2 == 1;
}

} // namespace

struct TRegionBuilder::TBuild {
  explicit TBuild(const std::string& name) { Where.Name = name; }

  TLineRef Where;
  std::vector<TLevel> Levels = std::vector<TLevel>(1);

  // Every comma of the parameter text counts, and every value is read left to right.
  std::vector<int32_t> Values(const std::string& param, const TWindowMeasureSource& measures,
                              bool (*commasFit)(size_t)) const {
    const std::vector<std::string> texts = SplitAtCommas(param);
    if (!commasFit(texts.size() - 1)) Where.Fail("Invalid number of parameters");
    std::vector<int32_t> values;
    values.reserve(texts.size());
    for (const std::string& text : texts)
      values.push_back(EvalParam(text, measures, Where));
    return values;
  }
};

std::optional<TRegion> TRegionBuilder::BuildRegion(const std::string& text, const std::string& name) {
  if (text.empty()) return std::nullopt;
  FBuildingNames.push_back(name);
  std::optional<TRegion> result;
  try {
    TBuild build(name);
    for (const std::string& line : SplitRegionLines(UpperCaseAscii(text))) {
      ParseLine(build, line);
      ++build.Where.Line;
    }
    // Blocks still open at the end take no part in the result.
    result = std::move(build.Levels.front().Shape);
  } catch (const ECannotTranslate&) {
    EndBuild(true);
    throw;
  } catch (const EExtRgnCrossLink&) {
    EndBuild(true);
    throw;
  } catch (const std::exception&) {
    // Overflow, division by zero, an empty line: the string yields no region and the player is not told.
    FSpoiled = true;
  }
  if (FSpoiled) result.reset();
  EndBuild(false);
  return result;
}

void TRegionBuilder::EndBuild(bool failed) {
  // A translation error passes through every enclosing build to the component whose string was set.
  if (failed)
    FBuildingNames.clear();
  else if (!FBuildingNames.empty())
    FBuildingNames.pop_back();
  if (FBuildingNames.empty()) FSpoiled = false;
}

void TRegionBuilder::ParseLine(TBuild& build, const std::string& line) {
  // An empty line has no command; it spoils the whole string without a message.
  if (line.empty()) throw ERangeError();
  const std::string param = line.substr(1);
  std::optional<TRegion> shape;
  TLevel& level = build.Levels.back();
  switch (line[0]) {
  case 'R':
  case 'E': {
    const auto v = build.Values(param, FEnvironment, [](size_t commas) { return commas == 3; });
    if (!InWindowSpace(v)) break;
    const TRect box = Normalized(v[0], v[1], v[2], v[3]);
    shape = line[0] == 'R' ? TRegion::Rect(box) : TRegion::Ellipse(box);
    break;
  }
  case 'U': {
    const auto v = build.Values(param, FEnvironment, [](size_t commas) { return commas == 5; });
    if (!InWindowSpace(v)) break;
    shape = TRegion::RoundRect(Normalized(v[0], v[1], v[2], v[3]), Magnitude(v[4]), Magnitude(v[5]));
    break;
  }
  case 'L':
  case 'W': {
    const auto v = build.Values(param, FEnvironment, IsOddAndAtLeastFive);
    if (!InWindowSpace(v)) break;
    std::vector<TPoint> points;
    for (size_t i = 0; i + 1 < v.size(); i += 2)
      points.push_back({v[i], v[i + 1]});
    shape = TRegion::Polygon(points, line[0] == 'L' ? TFillMode::Alternate : TFillMode::Winding);
    break;
  }
  case 'T':
    shape = PlaceExternal(build, param);
    break;
  case 'O':
    level.Operation = TCombineMode::Or;
    break;
  case 'A':
    level.Operation = TCombineMode::And;
    break;
  case 'X':
    level.Operation = TCombineMode::Xor;
    break;
  case 'D':
    level.Operation = TCombineMode::Diff;
    break;
  case '{':
    if (build.Levels.size() == MaxLevels) build.Where.Fail("Too many brackets");
    build.Levels.emplace_back();
    break;
  case '}':
    if (build.Levels.size() == 1) build.Where.Fail("'}' without '{'");
    // A closed block enters the level around it as one shape, under that level's operation.
    shape = std::move(level.Shape);
    build.Levels.pop_back();
    break;
  default:
    build.Where.Fail("Unknown command");
  }
  if (shape) build.Levels.back().Fold(std::move(*shape));
}

std::optional<TRegion> TRegionBuilder::PlaceExternal(TBuild& build, const std::string& param) {
  const TLineRef& where = build.Where;
  if (param.size() < 3) where.Fail("Syntax error");
  const char horizontal = param[0];
  const char vertical = param[1];
  // The name is the rest of the line, commas and all.
  const std::vector<std::string> fields = SplitText(param.substr(2), ",", 3);
  if (fields.size() < 3) where.Fail("Invalid number of parameters");
  const int32_t x = EvalParam(fields[0], FEnvironment, where);
  const int32_t y = EvalParam(fields[1], FEnvironment, where);
  const std::string& name = fields[2];

  // Before the search, so that a string naming its own component fails even when that component is no
  // named shape.
  for (const std::string& building : FBuildingNames)
    if (UpperCaseAscii(building) == name)
      throw EExtRgnCrossLink(where.Name + " recursively links to itself in line " +
                             std::to_string(where.Line));

  TExternalShape* external = FEnvironment.FindExternalRegion(name);
  if (!external) {
    FEnvironment.ShowNotFound(where.Name + ", line " + std::to_string(where.Line) + ": External region " +
                              name + " not found");
    return std::nullopt;
  }
  std::optional<TRegion> shape = external->GetRegionCopy();
  const TSize alignSize = external->GetAlignSize();
  if (!shape) return std::nullopt;

  TRect box = shape->BoundingBox();
  if (alignSize.Width != -1) {
    box.Left = 0;
    box.Right = alignSize.Width;
  }
  if (alignSize.Height != -1) {
    box.Top = 0;
    box.Bottom = alignSize.Height;
  }
  int64_t dx = 0;
  switch (horizontal) {
  case 'L':
    dx = int64_t{x} - box.Left;
    break;
  case 'R':
    dx = int64_t{x} - box.Right;
    break;
  case 'C':
    dx = int64_t{x} - (int64_t{box.Left} + box.Right) / 2;
    break;
  default:
    where.Fail("Syntax error");
  }
  int64_t dy = 0;
  switch (vertical) {
  case 'T':
    dy = int64_t{y} - box.Top;
    break;
  case 'B':
    dy = int64_t{y} - box.Bottom;
    break;
  case 'C':
    dy = int64_t{y} - (int64_t{box.Top} + box.Bottom) / 2;
    break;
  default:
    where.Fail("Syntax error");
  }
  // A shape moved out of the window system's coordinate space is no shape, as for the other commands.
  const TRect shapeBox = shape->BoundingBox();
  for (const int64_t edge :
       {shapeBox.Left + dx, shapeBox.Right + dx, shapeBox.Top + dy, shapeBox.Bottom + dy})
    if (edge < MinCoordinate || edge > MaxCoordinate) return std::nullopt;
  shape->Offset(static_cast<int>(dx), static_cast<int>(dy));
  return shape;
}
