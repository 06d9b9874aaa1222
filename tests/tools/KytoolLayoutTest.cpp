/*
 * Checks kytool's layout, render and error output against the bundled puzzle 05-Triangle-Primaries
 * and the Wood skin of its base. RunJson runs the tool, expects status 0 and parses what it
 * prints. Ellipses reads the outline that render prints, and ReadPng unpacks the PNG that render
 * writes. Together they let each test compare one command's output with another's: layout cells
 * with render's ellipses and bitmap size, PNG pixels with BMP pixels, and the window controls with
 * one another. The last test checks that each bad input gives one line on standard error, status 1
 * and no output.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BmpFile.h"
#include "platform/rtl/SplitText.h"
#include "support/TempDir.h"
#include "tools/JsonReader.h"
#include "tools/RunTool.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

const std::string GameFolder = KY_GAME_FOLDER;
const std::string Puzzle = GameFolder + "Puzzles/05-Triangle-Primaries.KYP";

// A failed run is only recorded, not fatal, so the parse still runs on whatever was printed and
// the failure shows beside the later checks.
TJsonValue RunJson(const std::vector<std::string>& arguments) {
  const TToolResult result = RunTool(arguments);
  EXPECT_EQ(result.Status, 0) << result.Err;
  return ParseJson(result.Out);
}

// No trailing slash: base 3 gives "<game>Skins/Wood.3", and kytool's messages add the "/"
// themselves.
std::string SkinFolder(int base) {
  return GameFolder + "Skins/Wood." + std::to_string(base);
}

// The ellipses "E left,top,right,bottom" of the outline fragment that kytool render prints.
std::vector<std::vector<int>> Ellipses(const std::string& fragment) {
  std::vector<std::vector<int>> ellipses;
  for (const std::string& line : SplitText(fragment, "\n")) {
    // Only lines starting with 'E' are ellipses. The rest after the letter is split on commas, so
    // "E11,12,17,18" gives {11, 12, 17, 18}.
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
  // The puzzle's own base picks the skin, and its slot count feeds --slots, so all four commands
  // describe the same drawing.
  const std::string skinFolder = SkinFolder(info["base"]["number"].Int());
  const TJsonValue layout = RunJson({"layout", Puzzle, skinFolder});
  const TJsonValue skin =
      RunJson({"skin", skinFolder, "--slots", std::to_string(info["base"]["slotCount"].Int())});
  TTempDir dir;
  const TToolResult render = RunTool({"render", Puzzle, skinFolder, dir.Folder() + "picture.bmp"});
  ASSERT_EQ(render.Status, 0) << render.Err;

  const TBitmap picture = LoadBmpFile(dir.Folder() + "picture.bmp");
  // The layout's size must be exactly the rendered bitmap's size.
  EXPECT_EQ(layout["width"].Int(), picture.Width());
  EXPECT_EQ(layout["height"].Int(), picture.Height());

  const std::vector<std::vector<int>> ellipses = Ellipses(render.Out);
  const TJsonValue& circles = layout["circles"];
  ASSERT_EQ(circles.Items.size(), 3u);
  ASSERT_EQ(ellipses.size(), circles.Items.size());
  // Each ellipse is the cell box moved in by inset at top-left and by outset at bottom-right. With
  // a cell at x=10, size 8, inset 1 and outset -1, that gives left 11 and right 17.
  const int inset = skin["ellipseInset"].Int(), outset = skin["ellipseOutset"].Int();
  // The bounds start inverted (the minimums at the picture size, the maximums at 0), so the first
  // cell sets all four.
  int right = 0, bottom = 0, left = picture.Width(), top = picture.Height();
  for (std::size_t c = 0; c < circles.Items.size(); ++c) {
    const TJsonValue& cell = circles[c];
    EXPECT_EQ(cell["circle"].Int(), static_cast<int>(c) + 1);
    EXPECT_EQ(cell["size"].Int(), skin["cellSize"].Int());
    // Cell positions are relative to the window, and the outline is in picture coordinates, so the
    // window's offset is added here. The bounds below use the cells' own coordinates.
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
  // The union of the cells touches every edge of the layout, so the cells fill it with no margin.
  EXPECT_EQ((std::vector<int>{left, top, right, bottom}),
            (std::vector<int>{0, 0, layout["width"].Int(), layout["height"].Int()}));
}

// The pixels of a PNG file as kytool render writes it: 8-bit RGBA rows, each with filter 0.
struct TPngPicture {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgba;
};

// Reads four bytes, most significant first: bytes 00 00 01 02 give 258. Reading past the end
// throws through std::string::at.
uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<uint8_t>(bytes.at(at + i));
  return value;
}

TPngPicture ReadPng(const std::string& file) {
  const std::string bytes = ReadText(file);
  // The standard eight-byte PNG signature must open the file.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  TPngPicture png;
  std::string packed;
  // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, hence the step of 12
  // + length. The loop stops when no full header is left, and CRCs are not checked.
  for (std::size_t at = 8; at + 8 <= bytes.size();) {
    const uint32_t length = BigEndian32(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    if (type == "IHDR") {
      // IHDR data starts after the header: width, then height, then bit depth and colour type.
      png.Width = static_cast<int>(BigEndian32(bytes, at + 8));
      png.Height = static_cast<int>(BigEndian32(bytes, at + 12));
      EXPECT_EQ(bytes.substr(at + 16, 2), std::string("\x08\x06", 2)); // 8 bits, RGBA
    } else if (type == "IDAT") {
      // IDAT chunks are joined, since one zlib stream may be split across several of them.
      packed += bytes.substr(at + 8, length);
    }
    at += 12 + length;
  }
  // Each row is one filter byte plus four bytes per pixel. Width 10 and height 2 give 2 × 41 = 82
  // bytes.
  uLongf size = static_cast<uLongf>(png.Height) * (1 + 4 * static_cast<uLongf>(png.Width));
  std::vector<uint8_t> rows(size);
  EXPECT_EQ(uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), packed.size()),
            Z_OK);
  for (int y = 0; y < png.Height; ++y) {
    const auto row = rows.begin() + static_cast<std::ptrdiff_t>(y) * (1 + 4 * png.Width);
    // Only filter 0 (raw bytes) is handled, so each row's filter byte must be 0 before its pixels
    // are copied as they are.
    EXPECT_EQ(*row, 0);
    png.Rgba.insert(png.Rgba.end(), row + 1, row + 1 + 4 * png.Width);
  }
  return png;
}

// A name ending in ".png" gets a PNG file of the very pixels the bitmap file gets.
TEST(KytoolLayout, RenderWritesPngForAPngName) {
  TTempDir dir;
  const std::string skin = SkinFolder(RunJson({"info", Puzzle})["base"]["number"].Int());
  // Both files get the same turn, so the two pictures show the same state and can be compared
  // pixel for pixel.
  const TToolResult bmp = RunTool({"render", Puzzle, skin, dir.Folder() + "picture.bmp", "--turn", "1:0"});
  // The upper-case ".PNG" checks that the name test ignores case.
  const TToolResult png = RunTool({"render", Puzzle, skin, dir.Folder() + "picture.PNG", "--turn", "1:0"});
  ASSERT_EQ(bmp.Status, 0) << bmp.Err;
  ASSERT_EQ(png.Status, 0) << png.Err;
  EXPECT_EQ(png.Out, bmp.Out);
  EXPECT_EQ(png.Out.find('\\'), std::string::npos) << png.Out; // plain lines, no "\n" written out

  const TBitmap expected = LoadBmpFile(dir.Folder() + "picture.bmp");
  const TPngPicture picture = ReadPng(dir.Folder() + "picture.PNG");
  ASSERT_EQ(picture.Width, expected.Width());
  ASSERT_EQ(picture.Height, expected.Height());
  int different = 0;
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x) {
      // Rgba is row-major with four bytes per pixel.
      const uint8_t* p = &picture.Rgba[(static_cast<std::size_t>(y) * expected.Width() + x) * 4];
      // A pixel counts as different if its colour differs from the bitmap's or its alpha is not
      // 255.
      different += expected.GetPixel(x, y) != RGB(p[0], p[1], p[2]) || p[3] != 255;
    }
  EXPECT_EQ(different, 0);
}

// Without arguments: the main window's controls, where the end-to-end tests find them. They lie in the
// client area, the buttons in one row from left to right, the counter right of them and the system
// buttons in the title strip, all above the picture.
TEST(KytoolLayout, GivesTheMainWindowsControls) {
  const TJsonValue layout = RunJson({"layout"});
  // right and bottom give a box's far edges, and within tests containment inclusive on all four
  // sides.
  const auto right = [](const TJsonValue& box) { return box["left"].Int() + box["width"].Int(); };
  const auto bottom = [](const TJsonValue& box) { return box["top"].Int() + box["height"].Int(); };
  const auto within = [&](const TJsonValue& box, const TJsonValue& area) {
    return box["left"].Int() >= area["left"].Int() && box["top"].Int() >= area["top"].Int() &&
           right(box) <= right(area) && bottom(box) <= bottom(area);
  };
  const TJsonValue& client = layout["client"];
  EXPECT_GT(layout["border"].Int(), 0);
  const TJsonValue& buttons = layout["buttons"];
  ASSERT_EQ(buttons.Items.size(), 5u);
  for (std::size_t i = 0; i < buttons.Items.size(); ++i) {
    EXPECT_TRUE(within(buttons[i], client)) << i;
    EXPECT_EQ(buttons[i]["top"].Int(), buttons[0]["top"].Int()) << i;
    if (i > 0) EXPECT_GT(buttons[i]["left"].Int(), buttons[i - 1]["left"].Int()) << i;
  }
  const TJsonValue& panel = layout["counterPanel"];
  EXPECT_TRUE(within(panel, client));
  // The counter panel begins at or after the right edge of the fifth, last button.
  EXPECT_GE(panel["left"].Int(), right(buttons[4]));
  EXPECT_EQ(panel["top"].Int(), buttons[0]["top"].Int());
  for (const char* name : {"minimizeButton", "closeButton"})
    EXPECT_TRUE(within(layout[name], layout["titleStrip"])) << name;
  EXPECT_LE(right(layout["minimizeButton"]), layout["closeButton"]["left"].Int());
  // The vertical order is title strip, then buttons, then picture, each starting at or below the
  // previous one's bottom.
  EXPECT_GE(buttons[0]["top"].Int(), bottom(layout["titleStrip"]));
  EXPECT_GE(layout["picture"]["top"].Int(), bottom(buttons[0]));
  EXPECT_EQ(layout["idlePicture"]["top"].Int(), layout["picture"]["top"].Int());
  EXPECT_TRUE(within(layout["idlePicture"], client));
}

TEST(KytoolLayout, BadInputGivesOneLineAndStatusOne) {
  const int base = RunJson({"info", Puzzle})["base"]["number"].Int();
  // base % 4 + 1 differs from any positive base (3 gives 4, 4 gives 1), so the folder names a
  // wrong base.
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
      {{"layout", Puzzle}, "Usage: kytool layout [PUZZLE.KYP SKINFOLDER]\n"},
  };
  for (const Case& c : cases) {
    const TToolResult result = RunTool(c.arguments);
    // The last argument tells the cases apart in a failure message.
    EXPECT_EQ(result.Status, 1) << c.arguments.back();
    EXPECT_EQ(result.Err, c.error);
    EXPECT_EQ(result.Out, "");
  }
}

} // namespace
