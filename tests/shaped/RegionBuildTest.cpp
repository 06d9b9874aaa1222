// Building region strings: shapes, operations, blocks and their fold rule, placed named shapes, cross
// links at depth, and the clean-up after errors.

#include "shaped/RegionBuild.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// A window of 328 x 234 with a 4-pixel frame and a 26-pixel caption, and named shapes made by
// functions: a plain shape, or a string built by the same builder (as a macro region builds its own).
class TFakeWindow : public TRegionEnvironment {
public:
  struct TShape : TExternalShape {
    std::function<std::optional<TRegion>()> Make;
    TSize Align{-1, -1};
    std::optional<TRegion> GetRegionCopy() override { return Make(); }
    TSize GetAlignSize() override { return Align; }
  };

  int32_t WindowMeasure(char letter) const override { return Measures.at(letter); }
  TExternalShape* FindExternalRegion(const std::string& upperName) override {
    auto found = Shapes.find(upperName);
    return found == Shapes.end() ? nullptr : found->second.get();
  }
  void ShowNotFound(const std::string& message) override { Messages.push_back(message); }

  TShape& AddShape(const std::string& upperName, TRegion region) {
    auto shape = std::make_unique<TShape>();
    auto kept = std::make_shared<TRegion>(std::move(region));
    shape->Make = [kept] { return std::optional<TRegion>(kept->Clone()); };
    return *(Shapes[upperName] = std::move(shape));
  }
  void AddMacro(const std::string& name, const std::string& text) {
    auto shape = std::make_unique<TShape>();
    shape->Make = [this, name, text] { return Builder.BuildRegion(text, name); };
    Shapes[UpperCaseAscii(name)] = std::move(shape);
  }

  std::optional<TRegion> Build(const std::string& text) { return Builder.BuildRegion(text, "FormRegion1"); }
  // The message of the translation error that building raises, or "" when it raises none.
  std::string ErrorOf(const std::string& text) {
    try {
      Build(text);
    } catch (const Exception& e) {
      return e.Message();
    }
    return "";
  }

  std::map<char, int32_t> Measures{{'X', 4},   {'C', 30},  {'Y', 11}, {'R', 324},
                                   {'B', 230}, {'W', 328}, {'H', 234}};
  std::map<std::string, std::unique_ptr<TShape>> Shapes;
  std::vector<std::string> Messages;
  TRegionBuilder Builder{*this};
};

TRegion Rect(int l, int t, int r, int b) {
  return TRegion::Rect(l, t, r, b);
}
TRegion Join(TRegion a, const TRegion& b, TCombineMode mode) {
  a.CombineWith(b, mode);
  return a;
}

class RegionBuild : public ::testing::Test {
protected:
  TFakeWindow Window;
};

TEST_F(RegionBuild, MakesEachShape) {
  const std::vector<TPoint> triangle{{0, 0}, {10, 0}, {0, 10}};
  const std::vector<TPoint> star{{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
  const struct {
    const char* text;
    TRegion expected;
  } cases[] = {
      {"R1,2,30,40", Rect(1, 2, 30, 40)},
      {"R30,40,1,2", Rect(1, 2, 30, 40)}, // corners given the other way round
      {"E0,0,20,10", TRegion::Ellipse({0, 0, 20, 10})},
      {"U0,0,20,20,6,8", TRegion::RoundRect({0, 0, 20, 20}, 6, 8)},
      {"L0,0,10,0,0,10", TRegion::Polygon(triangle, TFillMode::Alternate)},
      {"L10,0,16,20,0,7,20,7,4,20", TRegion::Polygon(star, TFillMode::Alternate)},
      {"W10,0,16,20,0,7,20,7,4,20", TRegion::Polygon(star, TFillMode::Winding)},
      {"RX,C,R,B", Rect(4, 30, 324, 230)},
      {"R0,Y,W,H", Rect(0, 11, 328, 234)},
      {"r0,0,w,h", Rect(0, 0, 328, 234)},                 // lower case reads as upper case
      {"R0,0,10,10ABC", Rect(0, 0, 10, 10)},              // letters after the last value
      {"E0,0,10,10\n", TRegion::Ellipse({0, 0, 10, 10})}, // a lone line feed is no line break
      {"R0,0,446,56\r\nR5,5+56,4+336+105,4+56+29",
       Join(Rect(0, 0, 446, 56), Rect(5, 61, 445, 89), TCombineMode::Or)},
  };
  for (const auto& c : cases) {
    std::optional<TRegion> built = Window.Build(c.text);
    ASSERT_TRUE(built) << c.text;
    EXPECT_TRUE(*built == c.expected) << c.text;
  }
  EXPECT_FALSE(*Window.Build("L10,0,16,20,0,7,20,7,4,20") == *Window.Build("W10,0,16,20,0,7,20,7,4,20"))
      << "the star's middle is filled only in winding mode";
}

TEST_F(RegionBuild, FoldsShapesIntoLevels) {
  const TRegion square = Rect(0, 0, 10, 10);
  const struct {
    const char* text;
    TRegion expected;
  } cases[] = {
      // The first shape of a level is taken unchanged; the operation acts on the shapes after it.
      {"D\r\nR0,0,10,10\r\nR2,2,8,8", Join(square.Clone(), Rect(2, 2, 8, 8), TCombineMode::Diff)},
      {"A\r\nR0,0,10,10", square.Clone()},
      {"R0,0,10,10\r\nA\r\nR5,5,20,20", Rect(5, 5, 10, 10)},
      {"R0,0,10,10\r\nX\r\nR5,5,20,20", Join(square.Clone(), Rect(5, 5, 20, 20), TCombineMode::Xor)},
      // Operations spelt out act as their first letter.
      {"R0,0,10,10\r\nDIFF\r\nR0,0,2,2\r\nOR\r\nR20,0,22,2",
       Join(Join(square.Clone(), Rect(0, 0, 2, 2), TCombineMode::Diff), Rect(20, 0, 22, 2),
            TCombineMode::Or)},
      // A block enters its level as one shape under the level's operation; its own "A" stays inside.
      {"R0,0,10,10\r\nX\r\n{\r\nR5,5,15,15\r\nA\r\nR0,0,8,8\r\n}\r\nR0,0,2,2",
       Join(Join(square.Clone(), Rect(5, 5, 8, 8), TCombineMode::Xor), Rect(0, 0, 2, 2), TCombineMode::Xor)},
      {"R0,0,10,10\r\nD\r\n{\r\nR2,2,4,4\r\nR6,6,8,8\r\n}",
       Join(Join(square.Clone(), Rect(2, 2, 4, 4), TCombineMode::Diff), Rect(6, 6, 8, 8),
            TCombineMode::Diff)},
      {"R0,0,10,10\r\nA\r\n{\r\n}", square.Clone()},       // an empty block adds nothing
      {"R0,0,10,10\r\n{\r\nR20,20,30,30", square.Clone()}, // an unclosed block takes no part
      {"R0,0,0,0\r\nR1,1,2,2", Rect(1, 1, 2, 2)},          // an empty rectangle is still a first shape
      {"R0,0,0,0\r\nA\r\nR1,1,2,2", TRegion()},
  };
  for (const auto& c : cases) {
    std::optional<TRegion> built = Window.Build(c.text);
    ASSERT_TRUE(built) << c.text;
    EXPECT_TRUE(*built == c.expected) << c.text;
  }
}

TEST_F(RegionBuild, ShapesOutsideTheWindowSpaceAddNothing) {
  Window.AddShape("BOX", Rect(0, 0, 5, 5));
  const char* cases[] = {
      "R0,0,10,10\r\nR0,0,32769,10",       "R0,0,10,10\r\nE0,0,2000000000,2000000000",
      "R0,0,10,10\r\nU-32769,0,10,10,2,2", "R0,0,10,10\r\nL0,0,0-2147483647,0,5,5",
      "R0,0,10,10\r\nTLT32764,0,BOX",      "R0,0,10,10\r\nTRB-32769,0,BOX",
  };
  for (const char* text : cases) {
    std::optional<TRegion> built = Window.Build(text);
    ASSERT_TRUE(built) << text;
    EXPECT_TRUE(*built == Rect(0, 0, 10, 10)) << text;
  }
  std::optional<TRegion> edge = Window.Build("R-32768,-32768,32768,32768\r\nTLT32763,0,BOX");
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge->BoundingBox(), (TRect{-32768, -32768, 32768, 32768}));
}

TEST_F(RegionBuild, YieldsNoRegionSilently) {
  const char* cases[] = {
      "",
      "O\r\n{\r\nA\r\n}\r\nD", // operations and blocks only
      "R0,0,10,10\r\n",        // the empty line after a final line break
      "R0,0,10,10\r\n\r\nR0,0,5,5",
      "R0,0,1/0,10",
      "R0,0,10,(X-4)/(X-4)",
      "R0,0,10,2147483648",
      "R0,0,W*W*W*W,10",
      "TLT2147483647,0,BOX", // placed beyond the coordinate space
  };
  Window.AddShape("BOX", Rect(-5, 0, 5, 5));
  for (const char* text : cases) {
    EXPECT_FALSE(Window.Build(text)) << text;
    EXPECT_TRUE(Window.Builder.BuildingNames().empty()) << text;
  }
  EXPECT_TRUE(Window.Messages.empty());
}

TEST_F(RegionBuild, ReportsEveryTranslationErrorWithItsLine) {
  std::string fourteen, fifteen;
  for (int i = 0; i < 14; ++i)
    fourteen += "{\r\n";
  fifteen = fourteen + "{";
  fourteen += "R0,0,1,1";
  Window.AddShape("BOX", Rect(0, 0, 5, 5));
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"R0,0,10,10\r\nR0,0,10*,10", "FormRegion1, line2: Syntax error in position 4"},
      {"R 0,0,10,10", "FormRegion1, line1: Syntax error in position 1"},
      {"R0,,10,10", "FormRegion1, line1: Syntax error in position 1"},
      {"R(5+3,0,10,10", "FormRegion1, line1: ')' expected in position 5"},
      {"R0,0,10", "FormRegion1, line1: Invalid number of parameters"},
      {"E0,0,10,10,5", "FormRegion1, line1: Invalid number of parameters"},
      {"U0,0,10,10,2", "FormRegion1, line1: Invalid number of parameters"},
      {"L0,0,10,0", "FormRegion1, line1: Invalid number of parameters"},
      {"W0,0,10,0,5,5,1", "FormRegion1, line1: Invalid number of parameters"},
      {"L0,0,10,0,5,5,1,1,1", "FormRegion1, line1: Invalid number of parameters"},
      {"Q", "FormRegion1, line1: Unknown command"},
      {"r0,0,1,1\r\n\nR0,0,1,1", "FormRegion1, line2: Unknown command"},
      {"R0,0,1,1\r\n}", "FormRegion1, line2: '}' without '{'"},
      {"{\r\n}\r\n}", "FormRegion1, line3: '}' without '{'"},
      {fifteen, "FormRegion1, line15: Too many brackets"},
      {"T", "FormRegion1, line1: Syntax error"},
      {"TL", "FormRegion1, line1: Syntax error"},
      {"TLT", "FormRegion1, line1: Syntax error"},
      {"TLT0", "FormRegion1, line1: Invalid number of parameters"},
      {"TLT0,0", "FormRegion1, line1: Invalid number of parameters"},
      {"TLT 0,0,BOX", "FormRegion1, line1: Syntax error in position 1"},
      {"TLT0,0*,BOX", "FormRegion1, line1: Syntax error in position 3"},
      {"TXT0,0,BOX", "FormRegion1, line1: Syntax error"},
      {"TLL0,0,box", "FormRegion1, line1: Syntax error"},
      {"TTT0,0,BOX", "FormRegion1, line1: Syntax error"},
      {"R0,0,1,1\r\nTLT0,0,formregion1", "FormRegion1 recursively links to itself in line 2"},
      // The first error ends the reading: nothing after it is looked at.
      {"Q\r\nR0,0,1/0,1", "FormRegion1, line1: Unknown command"},
      {"R0,0,1/0,1\r\nQ", ""},
      {"\r\nQ", ""},
      {fourteen, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Window.ErrorOf(c.text), c.message) << c.text;
    EXPECT_TRUE(Window.Builder.BuildingNames().empty()) << c.text;
  }
  EXPECT_TRUE(Window.Messages.empty());
}

TEST_F(RegionBuild, PlacesNamedShapesByTheirAlignment) {
  Window.AddShape("BOX", Rect(1, 1, 4, 4)); // box from 1 to 4
  Window.AddShape("LEFTOF0", Rect(-5, -5, -2, -2));
  Window.AddShape("FIXED", Rect(3, 3, 5, 5)).Align = {10, 20};
  const struct {
    const char* text;
    TRect box;
  } cases[] = {
      {"TLT10,20,BOX", {10, 20, 13, 23}},
      {"TRB10,20,BOX", {7, 17, 10, 20}},
      {"TCC0,0,BOX", {-1, -1, 2, 2}}, // centred: moved by -2
      {"tcc0,0,box", {-1, -1, 2, 2}},
      {"TCC0,0,LEFTOF0", {-2, -2, 1, 1}}, // (-5 + -2) / 2 is -3, cut toward zero
      {"TLB5,W-300,BOX", {5, 25, 8, 28}},
      {"TRB0,0,FIXED", {-7, -17, -5, -15}}, // a fixed alignment size replaces the box
  };
  for (const auto& c : cases) {
    std::optional<TRegion> built = Window.Build(c.text);
    ASSERT_TRUE(built) << c.text;
    EXPECT_EQ(built->BoundingBox(), c.box) << c.text;
  }
}

TEST_F(RegionBuild, ANameNotFoundIsToldAndTheRestIsBuilt) {
  Window.AddShape("NOTHING", TRegion()).Make = [] { return std::nullopt; };
  std::optional<TRegion> built = Window.Build("TLT0,0,Nope\r\nR0,0,5,5\r\nTXX0,0,NOTHING\r\nTXX0,0,Missing");
  ASSERT_TRUE(built);
  EXPECT_TRUE(*built == Rect(0, 0, 5, 5));
  // An unknown alignment letter counts only for a shape that is found and has a shape.
  EXPECT_EQ(Window.Messages,
            (std::vector<std::string>{"FormRegion1, line 1: External region NOPE not found",
                                      "FormRegion1, line 4: External region MISSING not found"}));
}

TEST_F(RegionBuild, CatchesCrossLinksAtAnyDepth) {
  Window.AddMacro("Macro1", "R0,0,1,1\r\nTLT0,0,Macro2");
  Window.AddMacro("Macro2", "TLT0,0,MACRO1");
  Window.AddMacro("Deep1", "TLT0,0,Deep2");
  Window.AddMacro("Deep2", "R0,0,1,1\r\nR0,0,1,1\r\nTLT0,0,Deep3");
  Window.AddMacro("Deep3", "TLT0,0,FormRegion1");
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      // The component reached second is named, with the line in its own string.
      {"TLT0,0,Macro1", "Macro2 recursively links to itself in line 1"},
      {"TLT0,0,Macro2", "Macro1 recursively links to itself in line 2"},
      {"R0,0,1,1\r\nTLT0,0,Deep1", "Deep3 recursively links to itself in line 1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Window.ErrorOf(c.text), c.message) << c.text;
    EXPECT_TRUE(Window.Builder.BuildingNames().empty()) << c.text;
  }
  try {
    Window.Builder.BuildRegion("TLT0,0,Macro2", "Macro1");
    ADD_FAILURE();
  } catch (const EExtRgnCrossLink& e) {
    EXPECT_EQ(e.Message(), "Macro2 recursively links to itself in line 1");
  }
}

TEST_F(RegionBuild, ASilentFailureInsideSpoilsEveryEnclosingBuild) {
  Window.AddMacro("Broken", "R0,0,1/0,1");
  Window.AddMacro("Fine", "R0,0,3,3");
  Window.AddMacro("Outer", "TLT0,0,Broken\r\nTLT0,0,Fine");
  Window.AddMacro("Loop", "TLT0,0,Broken\r\nTLT0,0,Loop");
  EXPECT_FALSE(Window.Build("TLT0,0,Broken\r\nR0,0,5,5"));
  EXPECT_FALSE(Window.Build("R0,0,5,5\r\nTLT0,0,Outer"));
  EXPECT_TRUE(Window.Builder.BuildingNames().empty());
  // Once everything has unwound, the next build is whole again.
  std::optional<TRegion> built = Window.Build("TLT10,10,Fine");
  ASSERT_TRUE(built);
  EXPECT_TRUE(*built == Rect(10, 10, 13, 13));
  // A string that leads back to itself after a silent failure is still caught, instead of recursing.
  EXPECT_EQ(Window.ErrorOf("TLT0,0,Loop"), "Loop recursively links to itself in line 2");
  EXPECT_TRUE(Window.Messages.empty());
}

TEST_F(RegionBuild, KeepsTheNamesOfTheBuildsUnderWay) {
  std::vector<std::vector<std::string>> seen;
  Window.AddShape("PROBE", Rect(0, 0, 1, 1)).Make = [this, &seen] {
    seen.push_back(Window.Builder.BuildingNames());
    return std::optional<TRegion>(Rect(0, 0, 1, 1));
  };
  Window.AddMacro("Macro1", "TLT0,0,Probe");
  ASSERT_TRUE(Window.Build("TLT0,0,Probe\r\nTLT0,0,Macro1"));
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"FormRegion1"}, {"FormRegion1", "Macro1"}}));
  EXPECT_TRUE(Window.Builder.BuildingNames().empty());
}

} // namespace
