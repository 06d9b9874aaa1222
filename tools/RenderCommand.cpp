// kytool render PUZZLE.KYP SKINFOLDER OUT.bmp [--turn C:D]... [--frame C:F:T] [--marks]: draws a puzzle with
// a skin (see PuzzleRender.h), writes the visible picture as a 24-bit bitmap file and prints the puzzle's
// outline fragment, each line break written as "\n".

#include "platform/gdi/BmpFile.h"
#include "platform/rtl/SplitText.h"
#include "tools/Command.h"
#include "tools/PuzzleRender.h"

#include <memory>
#include <optional>
#include <ostream>

namespace {

int RunRender(const TArguments& arguments, std::ostream& out);

const TCommand Render{"render", "PUZZLE.KYP SKINFOLDER OUT.bmp [--turn C:D]... [--frame C:F:T] [--marks]",
                      "draws a puzzle with a skin into a bitmap file and prints its outline fragment",
                      RunRender};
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

std::string EscapeLineBreaks(const std::string& text) {
  std::string escaped;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      escaped += "\\n";
      ++i;
    } else {
      escaped += text[i];
    }
  }
  return escaped;
}

int RunRender(const TArguments& arguments, std::ostream& out) {
  std::vector<std::string> files;
  std::vector<TRenderTurn> turns;
  std::optional<TRenderFrame> frame;
  bool marks = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--turn" && i + 1 < arguments.size()) {
      const std::vector<int> p = ParseParts(arguments[++i], {{1, 8}, {0, 1}});
      turns.push_back({p[0], static_cast<TTurnDirection>(p[1])});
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
  SaveBmpFile(rendering.Picture, files[2]);
  out << EscapeLineBreaks(rendering.RegionFragment) << "\n";
  return 0;
}

} // namespace
