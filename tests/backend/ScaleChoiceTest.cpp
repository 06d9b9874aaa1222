// The scale factor chosen at start: the program's own variable first, then GDK_SCALE, then Xft.dpi.

#include "platform/backend/ScaleChoice.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

struct TCase {
  const char* Own;
  const char* Gdk;
  std::optional<std::string> Dpi;
  int Scale;
  bool Warns;
};

} // namespace

TEST(ScaleChoice, FromTheVariablesThenTheDpi) {
  const TCase cases[] = {
      {nullptr, nullptr, std::nullopt, 1, false},               // nothing said: 1
      {"2", nullptr, std::nullopt, 2, false},                   // the program's variable
      {"3", "1", "96", 3, false},                               // ... before GDK_SCALE and the dpi
      {"1", "2", "192", 1, false},                              // ... also when it asks for 1
      {"4", nullptr, std::nullopt, 1, true},                    // out of range: ignored, with a message
      {"0", "2", std::nullopt, 2, true},                        // ... and the next source decides
      {"-2", nullptr, "192", 2, true},                          // a sign
      {"2.0", nullptr, std::nullopt, 1, true},                  // not a whole number
      {"two", nullptr, std::nullopt, 1, true},                  // not a number
      {" 2", nullptr, std::nullopt, 1, true},                   // spaces
      {"2x", nullptr, std::nullopt, 1, true},                   // trailing text
      {"99999999999999999999", nullptr, std::nullopt, 1, true}, // too big for a number
      {"", "2", std::nullopt, 2, false},                        // empty: as if unset
      {nullptr, "2", "96", 2, false},                           // GDK_SCALE before the dpi
      {nullptr, "1", "288", 1, false},
      {nullptr, "3", std::nullopt, 3, false},
      {nullptr, "5", std::nullopt, 3, false}, // larger than we draw: the largest we have
      {nullptr, "0", "192", 2, false},        // unusable GDK_SCALE: quietly the next source
      {nullptr, "abc", std::nullopt, 1, false},
      {nullptr, "", "144", 2, false},
      {nullptr, nullptr, "96", 1, false}, // dpi / 96, the nearest whole number
      {nullptr, nullptr, "120", 1, false},
      {nullptr, nullptr, "144", 2, false}, // 1.5 rounds up
      {nullptr, nullptr, "192", 2, false},
      {nullptr, nullptr, "288", 3, false},
      {nullptr, nullptr, "384", 3, false},   // at most 3
      {nullptr, nullptr, "48", 1, false},    // at least 1
      {nullptr, nullptr, "191.5", 2, false}, // desktops may write a fraction
      {nullptr, nullptr, "0", 1, false},     // unusable dpi: 1
      {nullptr, nullptr, "-192", 1, false},
      {nullptr, nullptr, "nan", 1, false},
      {nullptr, nullptr, "inf", 1, false},
      {nullptr, nullptr, "192dpi", 1, false},
      {nullptr, nullptr, "", 1, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "PUZZLE_SCALE=" << (c.Own ? c.Own : "(unset)")
                                    << " GDK_SCALE=" << (c.Gdk ? c.Gdk : "(unset)")
                                    << " Xft.dpi=" << c.Dpi.value_or("(none)"));
    const TScaleChoice choice = ChooseScale("PUZZLE_SCALE", c.Own, c.Gdk, [&] { return c.Dpi; });
    EXPECT_EQ(choice.Scale, c.Scale);
    EXPECT_EQ(!choice.Warning.empty(), c.Warns) << choice.Warning;
  }
}

TEST(ScaleChoice, TheWarningNamesTheProgramsVariableAndItsValue) {
  const TScaleChoice choice =
      ChooseScale("PUZZLE_SCALE", "huge", nullptr, [] { return std::optional<std::string>(); });
  EXPECT_EQ(choice.Warning, "PUZZLE_SCALE=\"huge\" is not 1, 2 or 3; it is ignored");
}

TEST(ScaleChoice, TheDisplayIsAskedOnlyWhenTheVariablesSayNothing) {
  int asked = 0;
  auto dpi = [&] {
    ++asked;
    return std::optional<std::string>("192");
  };
  EXPECT_EQ(ChooseScale("PUZZLE_SCALE", "1", nullptr, dpi).Scale, 1);
  EXPECT_EQ(ChooseScale("PUZZLE_SCALE", nullptr, "3", dpi).Scale, 3);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(ChooseScale("PUZZLE_SCALE", nullptr, nullptr, dpi).Scale, 2);
  EXPECT_EQ(asked, 1);
}
