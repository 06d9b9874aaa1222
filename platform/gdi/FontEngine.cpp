#include "platform/gdi/FontEngine.h"

#include "platform/rtl/AsciiCase.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace {

// How the glyphs of a face are fitted to the pixel grid: FreeType's default, which keeps the advances
// as the outlines have them, or the face's own instructions in full, which fit stems and advances to
// whole pixels as the screen fonts of desktops of the time did.
enum class THinting { Default, Full };

struct TFamilyChoice {
  std::string Family;
  THinting Hinting = THinting::Default;
};

// Faces the game names, and the installed faces that stand in for them with the same proportions.
TFamilyChoice SubstituteFamily(const std::string& name) {
  const std::string lower = LowerCaseAscii(name);
  if (lower == "times new roman" || lower == "times") return {"Liberation Serif"};
  if (lower == "courier new" || lower == "courier") return {"Liberation Mono"};
  // "MS Sans Serif" was a face drawn for the pixel grid, and texts laid out by hand in it fill their
  // lines to the pixel. Liberation Sans fully hinted keeps within those widths, where its default
  // advances run a few pixels too wide and the last word of such a line wraps alone.
  if (lower == "ms sans serif") return {"Liberation Sans", THinting::Full};
  if (lower.empty() || lower == "arial" || lower == "microsoft sans serif" || lower == "ms shell dlg" ||
      lower == "ms shell dlg 2" || lower == "tahoma" || lower == "system")
    return {"Liberation Sans"};
  return {name};
}

bool SameFamily(const std::string& a, const std::string& b) {
  return SameTextAscii(a, b);
}

// A last resort when fontconfig finds nothing at all.
const char* const FallbackFiles[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

struct TFaceFile {
  std::string Path;
  int Index = 0;
  bool Bold = false;
  bool Italic = false;
  THinting Hinting = THinting::Default;
};

// The face file a fontconfig match names, with its index in the file, weight and slant.
TFaceFile FaceFileOf(FcPattern* match, const FcChar8* file) {
  TFaceFile f;
  f.Path = reinterpret_cast<const char*>(file);
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(match, FC_SLANT, 0, &slant);
  f.Index = index;
  f.Bold = weight >= FC_WEIGHT_DEMIBOLD;
  f.Italic = slant != FC_SLANT_ROMAN;
  return f;
}

std::optional<TFaceFile> MatchFamily(const std::string& family, bool bold, bool italic, bool requireFamily) {
  static const bool initialised = FcInit();
  if (!initialised) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<TFaceFile> found;
  FcChar8* file = nullptr;
  FcChar8* matchedFamily = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    const bool familyOk =
        !requireFamily || (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
                           SameFamily(reinterpret_cast<const char*>(matchedFamily), family));
    if (familyOk) {
      found = FaceFileOf(match, file);
    }
  }
  FcPatternDestroy(match);
  return found;
}

// The file for a face name and style; a face that is not installed falls back to sans-serif.
TFaceFile ResolveFace(const std::string& name, bool bold, bool italic) {
  static std::map<std::tuple<std::string, bool, bool>, TFaceFile> cache;
  const auto key = std::make_tuple(name, bold, italic);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const TFamilyChoice choice = SubstituteFamily(name);
  std::optional<TFaceFile> f = MatchFamily(choice.Family, bold, italic, true);
  if (f)
    f->Hinting = choice.Hinting;
  else
    f = MatchFamily("sans-serif", bold, italic, false);
  if (!f) f = TFaceFile{FallbackFiles[0], 0, false, false};
  cache[key] = *f;
  return *f;
}

// A face that has a character the game's face lacks (CJK ideographs, kana, hangul), in the style
// asked for as far as one is installed; none when no installed face has it.
std::optional<TFaceFile> FallbackFaceFor(char32_t c, bool bold, bool italic) {
  static std::map<std::tuple<char32_t, bool, bool>, std::optional<TFaceFile>> cache;
  const auto key = std::make_tuple(c, bold, italic);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  static const bool initialised = FcInit();
  std::optional<TFaceFile> found;
  if (initialised) {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, c);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcCharSetDestroy(wanted);
    FcCharSet* has = nullptr;
    FcChar8* file = nullptr;
    if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
        FcCharSetHasChar(has, c) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      found = FaceFileOf(match, file);
    }
    if (match) FcPatternDestroy(match);
  }
  cache[key] = found;
  return found;
}

// Characters drawn from a fallback face when the game's face lacks them: all but the control
// characters, whose missing glyphs draw nothing a player reads.
bool MayFallBack(char32_t c) {
  return c >= 0xA0;
}

FT_Library Library() {
  struct TLibrary {
    TLibrary() {
      if (FT_Init_FreeType(&Handle) != 0) Handle = nullptr;
    }
    ~TLibrary() {
      if (Handle) FT_Done_FreeType(Handle);
    }
    FT_Library Handle = nullptr;
  };
  static TLibrary library;
  return library.Handle;
}

// One open face per file; faces stay open for the life of the program (FreeType frees them with the
// library at exit).
FT_Face OpenFace(const TFaceFile& file) {
  static std::map<std::pair<std::string, int>, FT_Face> faces;
  const auto key = std::make_pair(file.Path, file.Index);
  if (auto it = faces.find(key); it != faces.end()) return it->second;
  FT_Face face = nullptr;
  if (!Library() || FT_New_Face(Library(), file.Path.c_str(), file.Index, &face) != 0) face = nullptr;
  if (!face)
    for (const char* path : FallbackFiles) {
      if (Library() && FT_New_Face(Library(), path, 0, &face) == 0) break;
      face = nullptr;
    }
  faces[key] = face;
  return face;
}

int Round(double v) {
  return static_cast<int>(std::lround(v));
}

} // namespace

// A face at one pixel size, with the measures the layout needs.
struct TTextLayout::Face {
  FT_Face FtFace = nullptr;
  FT_Size Size = nullptr;
  int Em = 0;
  bool SyntheticBold = false;
  bool SyntheticItalic = false;
  int BoldStrength = 0; // pixels added to every advance by synthetic bold
  FT_Int32 LoadFlags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP;
  TTextMetric Metric;
  int UnderlineTop = 0, UnderlineThickness = 1, StrikeTop = 0, StrikeThickness = 1;

  void Activate() const {
    if (Size) FT_Activate_Size(Size);
  }
};

namespace {

// Character heights beyond this are drawn at this size: enough for any window, and it keeps
// FreeType from allocating glyph images of absurd size.
constexpr int MaxEm = 2048;

struct TVerticalMetrics {
  double Ascent, Descent, UnitsPerEm;
};

TVerticalMetrics VerticalMetrics(FT_Face face) {
  const double upem = face->units_per_EM ? face->units_per_EM : 2048;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      os2 && os2->usWinAscent + os2->usWinDescent > 0)
    return {double(os2->usWinAscent), double(os2->usWinDescent), upem};
  if (face->ascender - face->descender > 0) return {double(face->ascender), double(-face->descender), upem};
  return {upem * 0.9, upem * 0.2, upem};
}

// The face of a file at the size of a font, with the style the file lacks made up.
std::shared_ptr<TTextLayout::Face> SizedFace(const TFaceFile& file, const TLogFont& font) {
  const bool bold = font.Weight >= 600;
  FT_Face ftFace = OpenFace(file);
  static std::map<std::tuple<FT_Face, int, bool, bool, THinting>, std::shared_ptr<TTextLayout::Face>> cache;

  const TVerticalMetrics vm = ftFace ? VerticalMetrics(ftFace) : TVerticalMetrics{900, 200, 1000};
  const double cellPerEm = (vm.Ascent + vm.Descent) / vm.UnitsPerEm;
  int em = 0;
  if (font.Height < 0)
    em = font.Height == INT_MIN ? MaxEm : -font.Height;
  else if (font.Height > 0)
    em = Round(font.Height / cellPerEm);
  else
    em = 12;
  em = std::clamp(em, 1, MaxEm);
  const bool syntheticBold = bold && !file.Bold;
  const bool syntheticItalic = font.Italic && !file.Italic;
  // A cell height splits its pixels differently from an em size, so the two are kept apart: cell
  // heights under their negated value, em sizes under the em.
  const auto key = std::make_tuple(ftFace, font.Height > 0 ? -font.Height : em, syntheticBold,
                                   syntheticItalic, file.Hinting);
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  auto face = std::make_shared<TTextLayout::Face>();
  face->FtFace = ftFace;
  face->Em = em;
  face->SyntheticBold = syntheticBold;
  face->SyntheticItalic = syntheticItalic;
  face->BoldStrength = syntheticBold ? std::max(1, Round(em / 24.0)) : 0;
  // Full hinting is FreeType's strong (monochrome) target; the glyphs are still drawn with grey edges.
  if (file.Hinting == THinting::Full) face->LoadFlags |= FT_LOAD_TARGET_MONO;
  const double scale = em / vm.UnitsPerEm;
  TTextMetric& m = face->Metric;
  if (font.Height > 0) {
    // A cell height: split it between ascent and descent in the face's proportions.
    m.Ascent = Round(font.Height * vm.Ascent / (vm.Ascent + vm.Descent));
    m.Descent = font.Height - m.Ascent;
  } else {
    m.Ascent = Round(vm.Ascent * scale);
    m.Descent = Round(vm.Descent * scale);
  }
  m.Height = m.Ascent + m.Descent;
  m.InternalLeading = std::max(0, m.Height - em);
  if (ftFace) {
    if (FT_New_Size(ftFace, &face->Size) == 0) {
      FT_Activate_Size(face->Size);
      FT_Set_Char_Size(ftFace, 0, static_cast<FT_F26Dot6>(em) * 64, 72, 72);
    }
    const double position = ftFace->underline_position ? ftFace->underline_position : -0.1 * vm.UnitsPerEm;
    const double thickness = ftFace->underline_thickness ? ftFace->underline_thickness : 0.05 * vm.UnitsPerEm;
    face->UnderlineThickness = std::max(1, Round(thickness * scale));
    face->UnderlineTop = m.Ascent - Round(position * scale) - face->UnderlineThickness / 2;
    double strikePosition = 0.26 * vm.UnitsPerEm, strikeSize = thickness;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ftFace, FT_SFNT_OS2));
        os2 && os2->yStrikeoutSize > 0) {
      strikePosition = os2->yStrikeoutPosition;
      strikeSize = os2->yStrikeoutSize;
    }
    face->StrikeThickness = std::max(1, Round(strikeSize * scale));
    face->StrikeTop = m.Ascent - Round(strikePosition * scale);
  } else {
    face->UnderlineTop = m.Ascent + 1;
    face->StrikeTop = m.Ascent - em / 3;
  }
  cache[key] = face;
  return face;
}

std::shared_ptr<TTextLayout::Face> FindFace(const TLogFont& font) {
  return SizedFace(ResolveFace(font.FaceName, font.Weight >= 600, font.Italic), font);
}

// The glyph of a character the face lacks, from a fallback face at the same em size; none when no
// installed face has it.
std::optional<std::pair<const TTextLayout::Face*, unsigned>> FallbackGlyph(char32_t c, const TLogFont& font,
                                                                           const TTextLayout::Face& face) {
  if (!MayFallBack(c)) return std::nullopt;
  const std::optional<TFaceFile> file = FallbackFaceFor(c, font.Weight >= 600, font.Italic);
  if (!file) return std::nullopt;
  TLogFont sized = font;
  sized.Height = -face.Em;
  const std::shared_ptr<TTextLayout::Face> fallback = SizedFace(*file, sized);
  const unsigned index = fallback->FtFace ? FT_Get_Char_Index(fallback->FtFace, c) : 0;
  if (index == 0) return std::nullopt;
  return std::make_pair(fallback.get(), index); // the face cache keeps every sized face for good
}

} // namespace

std::u32string DecodeText(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    int extra = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
    char32_t cp = extra == 3 ? c & 7 : extra == 2 ? c & 15 : c & 31;
    bool valid = extra > 0;
    for (int k = 1; valid && k <= extra; ++k) {
      if (i + k >= n || (s[i + k] & 0xC0) != 0x80)
        valid = false;
      else
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (valid && cp >= 0x80 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp < 0xE000)) {
      out.push_back(cp);
      i += static_cast<std::size_t>(extra) + 1;
    } else {
      out.push_back(c);
      ++i;
    }
  }
  return out;
}

TTextLayout::TTextLayout(const TLogFont& font, const std::string& text) : FFace(FindFace(font)), FFont(font) {
  FMetric = FFace->Metric;
  // Quarter turns get exact sines, so that rotated glyphs land on whole pixels.
  const int escapement = ((font.Escapement % 3600) + 3600) % 3600;
  switch (escapement) {
  case 0:
    FCos = 1, FSin = 0;
    break;
  case 900:
    FCos = 0, FSin = 1;
    break;
  case 1800:
    FCos = -1, FSin = 0;
    break;
  case 2700:
    FCos = 0, FSin = -1;
    break;
  default:
    FCos = std::cos(escapement * M_PI / 1800.0);
    FSin = std::sin(escapement * M_PI / 1800.0);
  }
  FBoundaries.push_back(0);
  int pen = 0;
  for (char32_t c : DecodeText(text)) {
    const Face* source = FFace.get();
    unsigned index = source->FtFace ? FT_Get_Char_Index(source->FtFace, c) : 0;
    if (index == 0 && MayFallBack(c)) {
      if (const auto fallback = FallbackGlyph(c, font, *FFace))
        std::tie(source, index) = *fallback;
      else
        ++FMissingGlyphs;
    }
    FT_Face face = source->FtFace;
    source->Activate();
    int advance = 0;
    if (face && FT_Load_Glyph(face, index, source->LoadFlags) == 0)
      advance = static_cast<int>((face->glyph->advance.x + 32) >> 6) + source->BoldStrength;
    FGlyphs.push_back({index, pen, source});
    pen += advance;
    FBoundaries.push_back(pen);
  }
  FWidth = pen;
  if (font.Underline)
    FUnderline = {0, FFace->UnderlineTop, FWidth, FFace->UnderlineTop + FFace->UnderlineThickness};
  if (font.StrikeOut) FStrikeOut = {0, FFace->StrikeTop, FWidth, FFace->StrikeTop + FFace->StrikeThickness};
}

TTextLayout::~TTextLayout() = default;

TRect TTextLayout::UnderlineRect() const {
  return FUnderline;
}
TRect TTextLayout::StrikeOutRect() const {
  return FStrikeOut;
}

TRect TTextLayout::UnderlineBetween(int left, int right) const {
  return {left, FFace->UnderlineTop, right, FFace->UnderlineTop + FFace->UnderlineThickness};
}

std::string ResolvedFontFile(const TLogFont& font) {
  return ResolveFace(font.FaceName, font.Weight >= 600, font.Italic).Path;
}

std::vector<TPoint> TTextLayout::DeviceCorners(const TRect& r, double x, double y) const {
  std::vector<TPoint> corners;
  for (const TPoint p :
       {TPoint{r.Left, r.Top}, TPoint{r.Right, r.Top}, TPoint{r.Right, r.Bottom}, TPoint{r.Left, r.Bottom}})
    corners.push_back({Round(x + p.X * FCos + p.Y * FSin), Round(y - p.X * FSin + p.Y * FCos)});
  return corners;
}

void TTextLayout::Render(double x, double y, TGlyphRender mode,
                         const std::function<void(const TRenderedGlyph&)>& sink) const {
  const FT_Matrix rotation = {
      static_cast<FT_Fixed>(std::lround(FCos * 65536)), static_cast<FT_Fixed>(std::lround(-FSin * 65536)),
      static_cast<FT_Fixed>(std::lround(FSin * 65536)), static_cast<FT_Fixed>(std::lround(FCos * 65536))};
  const FT_Matrix slant = {0x10000, 0x0366A, 0, 0x10000};
  const bool rotated = FSin != 0 || FCos != 1;
  for (const TGlyph& g : FGlyphs) {
    FT_Face face = g.Source->FtFace;
    if (!face) continue;
    g.Source->Activate();
    if (FT_Load_Glyph(face, g.Index, g.Source->LoadFlags) != 0) continue;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      if (g.Source->SyntheticItalic) FT_Outline_Transform(&slot->outline, &slant);
      if (g.Source->SyntheticBold)
        FT_Outline_EmboldenXY(&slot->outline, g.Source->BoldStrength * 64, g.Source->BoldStrength * 64);
      if (rotated) FT_Outline_Transform(&slot->outline, &rotation);
    }
    // The glyph's origin on the baseline, in device space, split into whole pixels and a fraction.
    const double gx = x + g.PenX * FCos + FMetric.Ascent * FSin;
    const double gy = y - g.PenX * FSin + FMetric.Ascent * FCos;
    const double ox = std::floor(gx), oy = std::floor(gy);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && (gx != ox || gy != oy))
      FT_Outline_Translate(&slot->outline, std::lround((gx - ox) * 64), -std::lround((gy - oy) * 64));
    if (FT_Render_Glyph(slot, mode == TGlyphRender::Mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
      continue;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0) continue;
    TRenderedGlyph out;
    out.Left = static_cast<int>(ox) + slot->bitmap_left;
    out.Top = static_cast<int>(oy) - slot->bitmap_top;
    out.Width = static_cast<int>(bitmap.width);
    out.Rows = static_cast<int>(bitmap.rows);
    out.Pitch = bitmap.pitch;
    out.Buffer = bitmap.buffer;
    out.Mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (out.Pitch < 0) // bottom-up bitmaps start at their last row
      out.Buffer += static_cast<std::ptrdiff_t>(-out.Pitch) * (out.Rows - 1);
    sink(out);
  }
}

// fontconfig loses a small block while it parses the system's configuration files, once per process.
// It is not ours to free, so the leak checker of the sanitizer builds is told to pass over it. This is
// the one definition of the checker's suppression list in the program: add other libraries' known
// leaks here rather than defining it again.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
