// kytool layout PUZZLE.KYP SKINFOLDER: the puzzle laid out with a skin of its base as the game lays
// it out, as JSON: the picture's size, where the picture stands in the main window, and every
// circle's square cell in picture coordinates. Without arguments: the main window's own layout, its
// controls in client coordinates. The end-to-end tests ask it where everything is.

#include "model/kyBase.h"
#include "puzzle/kyPuzzle.h"
#include "shell/MainLayout.h"
#include "skins/kySkin.h"
#include "tools/Command.h"
#include "tools/Json.h"
#include "tools/PuzzleRender.h"

#include <string>

namespace {

int RunLayout(const TArguments& arguments, std::ostream& out);

const TCommand Layout{"layout", "[PUZZLE.KYP SKINFOLDER]",
                      "prints where the game lays out a puzzle's picture and circles with a skin, or "
                      "without arguments the main window's controls, as JSON",
                      RunLayout};
const TCommandRegistrar Registrar{Layout};

// The game offers a skin folder only to puzzles of the base its name ends in ("Wood.3": base 3).
void CheckSkinBase(const std::string& skinFolder, const TBase& base) {
  const std::string name = skinFolder.substr(0, skinFolder.size() - 1);
  const std::string suffix = "." + std::to_string(base.BaseNumber);
  if (!name.ends_with(suffix))
    throw Exception("The skin folder " + skinFolder + " is not for base " + std::to_string(base.BaseNumber) +
                    " of the puzzle: its name must end in \"" + suffix + "\".");
}

void WriteLayout(const TPuzzle& puzzle, const TSkin& skin, std::ostream& out) {
  TJsonWriter json(out);
  json.BeginObject();
  json.Key("width").Value(puzzle.PictureSize().Width);
  json.Key("height").Value(puzzle.PictureSize().Height);
  json.Key("window").BeginObject();
  json.Key("left").Value(PictureRegionOrigin.X);
  json.Key("top").Value(PictureRegionOrigin.Y);
  json.EndObject();
  json.Key("circles").BeginArray();
  const TFrame& frame = puzzle.PuzzleFrame();
  for (int c = 1; c <= frame.CircleCount(); ++c) {
    json.BeginObject();
    json.Key("circle").Value(c);
    json.Key("left").Value(frame.Circle(c).Left);
    json.Key("top").Value(frame.Circle(c).Top);
    json.Key("size").Value(skin.CellSize());
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

void WriteBox(TJsonWriter& json, const char* name, int left, int top, int width, int height) {
  json.Key(name).BeginObject();
  json.Key("left").Value(left);
  json.Key("top").Value(top);
  json.Key("width").Value(width);
  json.Key("height").Value(height);
  json.EndObject();
}

void WriteWindowLayout(std::ostream& out) {
  TJsonWriter json(out);
  json.BeginObject();
  json.Key("border").Value(WindowBorderWidth);
  WriteBox(json, "client", 0, 0, DesignClientSize.Width, DesignClientSize.Height);
  // The title strip is drawn from the window's corner, over the border.
  WriteBox(json, "titleStrip", -WindowBorderWidth, -WindowBorderWidth, TitleStripWidth, TitleStripHeight);
  WriteBox(json, "minimizeButton", MinimizeButtonLeft, SystemButtonTop, SystemButtonSize, SystemButtonSize);
  WriteBox(json, "closeButton", CloseButtonLeft, SystemButtonTop, SystemButtonSize, SystemButtonSize);
  json.Key("buttons").BeginArray();
  for (int i = 0; i < ButtonCount; ++i) {
    json.BeginObject();
    json.Key("left").Value(i * ButtonStep);
    json.Key("top").Value(ButtonTop);
    json.Key("width").Value(ButtonWidth);
    json.Key("height").Value(ButtonHeight);
    json.EndObject();
  }
  json.EndArray();
  WriteBox(json, "counterPanel", CounterPanelLeft, ButtonTop, CounterPanelWidth, ButtonHeight);
  json.Key("picture").BeginObject();
  json.Key("left").Value(ImageLeft);
  json.Key("top").Value(ImageTop);
  json.EndObject();
  WriteBox(json, "idlePicture", IdleLeft, ImageTop, IdleSize, IdleSize);
  json.EndObject();
}

int RunLayout(const TArguments& arguments, std::ostream& out) {
  if (arguments.empty()) {
    WriteWindowLayout(out);
    return 0;
  }
  if (arguments.size() != 2 || arguments[0].starts_with("--") || arguments[1].starts_with("--"))
    throw EUsage(Layout);
  const std::string skinFolder = WithTrailingSlash(arguments[1]);
  // Declared first, so the puzzle that refers to it goes first.
  TSkin skin;
  TPuzzle puzzle;
  puzzle.LoadFromFile(arguments[0]);
  CheckSkinBase(skinFolder, puzzle.Base());
  LayOutWithSkin(puzzle, skin, skinFolder);
  WriteLayout(puzzle, skin, out);
  return 0;
}

} // namespace
