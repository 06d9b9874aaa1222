#include "content/ResourceSource.h"

#include "content/BuiltinPictures.h"
#include "content/ButtonSkins.h"
#include "platform/gdi/BmpFile.h"
#include "resources/Resources.h"

#include <sstream>
#include <vector>

namespace {

// Bytes as string-literal pieces: compilers take megabytes of these far faster than brace lists.
void WriteBytes(std::ostringstream& out, const std::string& name, const std::vector<uint8_t>& bytes) {
  out << "const char " << name << "[] =\n";
  static const char* hex = "0123456789abcdef";
  for (std::size_t i = 0; i < bytes.size(); i += 64) {
    out << "  \"";
    for (std::size_t k = i; k < bytes.size() && k < i + 64; ++k)
      out << "\\x" << hex[bytes[k] >> 4] << hex[bytes[k] & 15];
    out << "\"\n";
  }
  if (bytes.empty()) out << "  \"\"\n";
  out << "  ;\n";
}

std::string Size(const std::string& name) {
  return "sizeof " + name + " - 1";
}
std::string Bytes(const std::string& name) {
  return "reinterpret_cast<const uint8_t*>(" + name + ")";
}

void BitmapResource(std::ostringstream& out, std::ostringstream& table, const std::string& name,
                    const TBitmap& b) {
  std::string var = "bmp_" + name;
  WriteBytes(out, var, EncodeBmp(b));
  table << "      {\"" << name << "\", {" << Bytes(var) << ", " << Size(var) << "}},\n";
}

} // namespace

std::string ResourceSourceText() {
  std::ostringstream out, table;
  out << "// Generated at build time by kyresgen from the painters in content/. Do not edit.\n"
         "#include \"resources/Resources.h\"\n\n#include <map>\n\nnamespace {\n\n";

  BitmapResource(out, table, "DEFAULT_SKIN", PaintDefaultSkin());
  for (int i = 0; i < IdleFrames; ++i)
    BitmapResource(out, table, IdleFrameName(i), PaintIdleFrame(i));
  BitmapResource(out, table, "SYSMENUGLYPH", PaintSysMenuGlyph());
  {
    // The icon as a plain bitmap: its soft edge over the glyph's key colour would fringe, so the
    // edge is cut at half opacity.
    TSoftCanvas icon = PaintIcon(32);
    TBitmap b = icon.ToBitmap(RGB(0, 0, 0));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (icon.Pixel(x, y).A < 0.5) b.SetPixel(x, y, GlyphKey);
    BitmapResource(out, table, "MAINICON", b);
  }

  for (int size : {16, 32, 48, 64})
    WriteBytes(out, "icon" + std::to_string(size), PaintIcon(size).ToBgra());
  for (int i = 0; i < TurnCursorFrames; ++i)
    WriteBytes(out, "turn" + std::to_string(i), PaintTurnCursor(i).ToBgra());

  out << "\nconst TRgbaPicture Icon32{32, 32, " << Bytes("icon32") << "};\n"
      << "const TRgbaPicture Icon16{16, 16, " << Bytes("icon16") << "};\n"
      << "const TRgbaPicture Icon48{48, 48, " << Bytes("icon48") << "};\n"
      << "const TRgbaPicture Icon64{64, 64, " << Bytes("icon64") << "};\n"
      << "const TRgbaPicture TurnFrames[] = {\n";
  for (int i = 0; i < TurnCursorFrames; ++i)
    out << "    {" << TurnCursorSize << ", " << TurnCursorSize << ", " << Bytes("turn" + std::to_string(i))
        << "},\n";
  out << "};\nconst int TurnJiffies[] = {";
  for (int i = 0; i < TurnCursorFrames; ++i)
    out << (i ? ", " : "") << TurnCursorJiffies;
  out << "};\nconst TAnimatedCursorResource TurnCursor{" << TurnCursorFrames << ", " << TurnCursorHotSpot
      << ", " << TurnCursorHotSpot << ", TurnJiffies, TurnFrames};\n\n} // namespace\n\n";

  out << "const TResourceData* FindResource(const std::string& name) {\n"
         "  static const std::map<std::string, TResourceData> resources{\n"
      << table.str()
      << "  };\n"
         "  auto it = resources.find(name);\n"
         "  return it == resources.end() ? nullptr : &it->second;\n"
         "}\n\n"
         "const TAnimatedCursorResource* FindAnimatedCursor(const std::string& name) {\n"
         "  return name == \"TURNANI\" ? &TurnCursor : nullptr;\n"
         "}\n\n"
         "const TRgbaPicture* FindIcon(const std::string& name) {\n"
         "  if (name == \"MAINICON\")\n    return &Icon32;\n"
         "  if (name == \"MAINICON48\")\n    return &Icon48;\n"
         "  if (name == \"MAINICON64\")\n    return &Icon64;\n"
         "  return name == \"MAINICON16\" ? &Icon16 : nullptr;\n"
         "}\n";
  return out.str();
}
