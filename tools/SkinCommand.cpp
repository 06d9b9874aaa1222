// kytool skin FOLDER --slots N [--pictures]: a skin description as JSON, read for a base with N slots,
// and with --pictures the sizes of every frame's pictures after loading them all.

#include "model/kyBase.h"
#include "platform/gdi/Bitmap.h"
#include "skins/kySkin.h"
#include "tools/Command.h"
#include "tools/Json.h"

namespace {

// Declared ahead because the Skin command below names it.
int RunSkin(const TArguments& arguments, std::ostream& out);

const TCommand Skin{"skin", "FOLDER --slots N [--pictures]",
                    "prints a skin description as JSON; --pictures also loads every frame's pictures",
                    RunSkin};
const TCommandRegistrar Registrar{Skin};

// The picture must not be null; this is only called after LoadPictures, for frames below
// FrameCount.
void WriteSize(TJsonWriter& json, const char* key, const TBitmap* picture) {
  json.Key(key).BeginArray().Value(picture->Width()).Value(picture->Height()).EndArray();
}

int RunSkin(const TArguments& arguments, std::ostream& out) {
  std::string folder;
  // -1 marks that no --slots was given; ParseNumberArgument keeps any given value in 0..255, so
  // the cast to uint8_t below cannot wrap.
  int slots = -1;
  bool pictures = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // An option missing its value, or a second folder, falls through to EUsage.
    if (arguments[i] == "--slots" && i + 1 < arguments.size())
      slots = ParseNumberArgument(Skin, arguments[++i], 0, 255);
    else if (arguments[i] == "--pictures")
      pictures = true;
    else if (folder.empty() && !arguments[i].starts_with("--"))
      folder = WithTrailingSlash(arguments[i]);
    else
      throw EUsage(Skin);
  }
  if (folder.empty() || slots < 0) throw EUsage(Skin);

  // Only the slot count of the base is set, and the description is read for it.
  TBase base;
  base.SlotCount = static_cast<uint8_t>(slots);
  TSkin skin;
  skin.SetBase(base);
  skin.LoadFromTextFile(folder + "Skin.txt");
  if (pictures) {
    // Validity is required only before loading pictures; without --pictures an invalid description
    // is still printed, with "valid" false.
    if (!skin.Valid())
      throw Exception("The skin description in " + folder + " has version " + std::to_string(skin.Version()) +
                      "; only version 1 is accepted.");
    skin.LoadPictures(folder);
  }

  TJsonWriter json(out);
  json.BeginObject();
  json.Key("valid").Value(skin.Valid());
  json.Key("version").Value(skin.Version());
  json.Key("frameCount").Value(skin.FrameCount());
  json.Key("cellSize").Value(skin.CellSize());
  json.Key("uStepX").Value(skin.UStepX());
  json.Key("uStepY").Value(skin.UStepY());
  json.Key("vStepX").Value(skin.VStepX());
  json.Key("vStepY").Value(skin.VStepY());
  // The flag is written as 0 or 1 rather than as a JSON boolean.
  json.Key("frameDirection").Value(skin.FrameDirection() ? 1 : 0);
  json.Key("ellipseInset").Value(skin.EllipseInset());
  json.Key("ellipseOutset").Value(skin.EllipseOutset());
  json.Key("slotTables").BeginObject();
  // The slot tables are written for both values of the flag, under the keys "true" and "false".
  json.Key("true").NumberArray(skin.SlotTables(true));
  json.Key("false").NumberArray(skin.SlotTables(false));
  json.EndObject();
  if (pictures) {
    json.Key("pictures").BeginArray();
    // One entry per frame from 0 to FrameCount - 1, each giving the width and height of its three
    // pictures.
    for (int frame = 0; frame < skin.FrameCount(); ++frame) {
      json.BeginObject();
      json.Key("frame").Value(frame);
      WriteSize(json, "pict", skin.Pict(frame));
      WriteSize(json, "alfa", skin.Alfa(frame));
      WriteSize(json, "beta", skin.Beta(frame));
      json.EndObject();
    }
    json.EndArray();
  }
  json.EndObject();
  return 0;
}

} // namespace
