// kytool render PUZZLE.KYP SKINFOLDER OUT.png [--turn C:D]... [--frame C:F:T] [--marks]: draws a puzzle with
// a skin (see PuzzleRender.h), writes the visible picture as a PNG file when the name ends in ".png" and
// as a 24-bit bitmap file otherwise, and prints the puzzle's outline fragment line by line.

#include "content/PngFile.h"
#include "platform/gdi/BmpFile.h"
#include "platform/rtl/SplitText.h"
#include "tools/Command.h"
#include "tools/PuzzleRender.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

namespace {

int RunRender(const TArguments& arguments, std::ostream& out);

const TCommand Render{
    "render", "PUZZLE.KYP SKINFOLDER OUT.png|OUT.bmp [--turn C:D]... [--frame C:F:T] [--marks]",
    "draws a puzzle with a skin into a picture file and prints its outline fragment", RunRender};
const TCommandRegistrar Registrar{Render};

// "A:B" or "A:B:C" into its numbers, each within its range.
std::vector<int> ParseParts(const std::string& text, const std::vector<std::pair<int, int>>& ranges) {
  const std::vector<std::string> fields = SplitText(text, ":");
  if (fields.size() != ranges.size()) throw EUsage(Render);
  std::vector<int> parts;
  for (std::size_t i = 0; i < ranges.size(); ++i)
    parts.push_back(ParseNumberArgument(Render, fields[i], ranges[i].first, ranges[i].second));
  return parts;
}

// The fragment's lines end in CR LF, as the game keeps them; a terminal wants line feeds.
std::string PlainLines(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) plain += text[i];
  return plain;
}

bool NamesPng(const std::string& fileName) {
  const std::string suffix = ".png";
  if (fileName.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), fileName.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

void SavePngFile(const TBitmap& picture, const std::string& fileName) {
  std::vector<uint8_t> bgra;
  bgra.reserve(static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()) * 4);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor c = picture.GetPixel(x, y);
      bgra.insert(bgra.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 255});
    }
  try {
    WritePngFile(fileName, picture.Width(), picture.Height(), bgra);
  } catch (const std::runtime_error&) {
    throw Exception("Cannot create file " + fileName); // as a bitmap file that cannot be written
  }
}

int RunRender(const TArguments& arguments, std::ostream& out) {
  std::vector<std::string> files;
  std::vector<TTurn> turns;
  std::optional<TRenderFrame> frame;
  bool marks = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--turn" && i + 1 < arguments.size()) {
      const std::vector<int> p = ParseParts(arguments[++i], {{1, 8}, {0, 1}});
      turns.push_back({p[0], DirectionAt(p[1])});
    } else if (arguments[i] == "--frame" && i + 1 < arguments.size() && !frame) {
      const std::vector<int> p = ParseParts(arguments[++i], {{1, 8}, {-128, 127}, {0, 1}});
      frame = TRenderFrame{p[0], p[1], p[2]};
    } else if (arguments[i] == "--marks") {
      marks = true;
    } else if (!arguments[i].starts_with("--") && files.size() < 3) {
      files.push_back(arguments[i]);
    } else {
      throw EUsage(Render);
    }
  }
  if (files.size() != 3) throw EUsage(Render);
  const std::string folder = WithTrailingSlash(files[1]);

  const TRendering rendering = RenderPuzzle(files[0], folder, turns, frame, marks);
  if (NamesPng(files[2]))
    SavePngFile(rendering.Picture, files[2]);
  else
    SaveBmpFile(rendering.Picture, files[2]);
  std::string lines = PlainLines(rendering.RegionFragment);
  // The fragment starts each circle's part with a line break, which would print as an empty line.
  lines.erase(0, lines.find_first_not_of('\n'));
  out << lines << (lines.ends_with('\n') ? "" : "\n");
  return 0;
}

} // namespace
