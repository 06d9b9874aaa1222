#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BmpFile.h"
#include "platform/rtl/SplitText.h"
#include "support/TempDir.h"
#include "tools/JsonReader.h"
#include "tools/RunTool.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

const std::string GameFolder = KY_GAME_FOLDER;
const std::string Puzzle = GameFolder + "Puzzles/05-Triangle-Primaries.KYP";

TJsonValue RunJson(const std::vector<std::string>& arguments) {
  const TToolResult result = RunTool(arguments);
  EXPECT_EQ(result.Status, 0) << result.Err;
  return ParseJson(result.Out);
}

std::string SkinFolder(int base) {
  return GameFolder + "Skins/Wood." + std::to_string(base);
}

// The ellipses "E left,top,right,bottom" of the outline fragment that kytool render prints.
std::vector<std::vector<int>> Ellipses(const std::string& fragment) {
  std::vector<std::vector<int>> ellipses;
  for (const std::string& line : SplitText(fragment, "\\n")) {
    if (line.empty() || line[0] != 'E') continue;
    std::vector<int> numbers;
    for (const std::string& number : SplitText(line.substr(1), ","))
      numbers.push_back(std::stoi(number));
    ellipses.push_back(numbers);
  }
  return ellipses;
}

// The cells fill the picture exactly and agree with the picture and the outline that kytool render
// draws with the same puzzle and skin.
TEST(KytoolLayout, GivesTheCellsThatTheGameDrawsAndOutlines) {
  const TJsonValue info = RunJson({"info", Puzzle});
  const std::string skinFolder = SkinFolder(info["base"]["number"].Int());
  const TJsonValue layout = RunJson({"layout", Puzzle, skinFolder});
  const TJsonValue skin =
      RunJson({"skin", skinFolder, "--slots", std::to_string(info["base"]["slotCount"].Int())});
  TTempDir dir;
  const TToolResult render = RunTool({"render", Puzzle, skinFolder, dir.Folder() + "picture.bmp"});
  ASSERT_EQ(render.Status, 0) << render.Err;

  const TBitmap picture = LoadBmpFile(dir.Folder() + "picture.bmp");
  EXPECT_EQ(layout["width"].Int(), picture.Width());
  EXPECT_EQ(layout["height"].Int(), picture.Height());

  const std::vector<std::vector<int>> ellipses = Ellipses(render.Out);
  const TJsonValue& circles = layout["circles"];
  ASSERT_EQ(circles.Items.size(), 3u);
  ASSERT_EQ(ellipses.size(), circles.Items.size());
  const int inset = skin["ellipseInset"].Int(), outset = skin["ellipseOutset"].Int();
  int right = 0, bottom = 0, left = picture.Width(), top = picture.Height();
  for (std::size_t c = 0; c < circles.Items.size(); ++c) {
    const TJsonValue& cell = circles[c];
    EXPECT_EQ(cell["circle"].Int(), static_cast<int>(c) + 1);
    EXPECT_EQ(cell["size"].Int(), skin["cellSize"].Int());
    const int x = layout["window"]["left"].Int() + cell["left"].Int();
    const int y = layout["window"]["top"].Int() + cell["top"].Int();
    const int size = cell["size"].Int();
    EXPECT_EQ(ellipses[c], (std::vector<int>{x + inset, y + inset, x + size + outset, y + size + outset}))
        << c;
    left = std::min(left, cell["left"].Int());
    top = std::min(top, cell["top"].Int());
    right = std::max(right, cell["left"].Int() + size);
    bottom = std::max(bottom, cell["top"].Int() + size);
  }
  EXPECT_EQ((std::vector<int>{left, top, right, bottom}),
            (std::vector<int>{0, 0, layout["width"].Int(), layout["height"].Int()}));
}

TEST(KytoolLayout, BadInputGivesOneLineAndStatusOne) {
  const int base = RunJson({"info", Puzzle})["base"]["number"].Int();
  const std::string otherBase = SkinFolder(base % 4 + 1);
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{"layout", GameFolder + "Puzzles/Missing.KYP", SkinFolder(base)}, "File not found\n"},
      {{"layout", Puzzle, GameFolder + "Skins/Missing." + std::to_string(base)}, "File not found\n"},
      {{"layout", Puzzle, otherBase},
       "The skin folder " + otherBase + "/ is not for base " + std::to_string(base) +
           " of the puzzle: its name must end in \"." + std::to_string(base) + "\".\n"},
      {{"layout", Puzzle}, "Usage: kytool layout PUZZLE.KYP SKINFOLDER\n"},
  };
  for (const Case& c : cases) {
    const TToolResult result = RunTool(c.arguments);
    EXPECT_EQ(result.Status, 1) << c.arguments.back();
    EXPECT_EQ(result.Err, c.error);
    EXPECT_EQ(result.Out, "");
  }
}

} // namespace
