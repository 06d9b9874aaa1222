#include "content/SkinPainter.h"

#include "content/SoftCanvas.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

constexpr double Pi = M_PI;

struct TVec3 {
  double X, Y, Z;
};

TVec3 Normalized(TVec3 v) {
  double l = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
  return {v.X / l, v.Y / l, v.Z / l};
}

double Dot(TVec3 a, TVec3 b) {
  return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

// Light from the top left and in front; y grows downward.
const TVec3 Light = Normalized({-1.0, -1.1, 1.35});
const TVec3 HalfWay = Normalized({Light.X, Light.Y, Light.Z + 1.0});

double Clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}
double SmoothStep(double e0, double e1, double x) {
  double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Coverage of a pixel by a shape whose edge lies `inside` pixels inward from the pixel centre.
double Coverage(double inside) {
  return Clamp01(inside + 0.5);
}

// Smooth value noise from a fixed hash, so the wood grain is the same on every run.
double Hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double Noise(double x, double y) {
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  double fx = x - ix, fy = y - iy;
  double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  double a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1), d = Hash(ix + 1, iy + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Rings of grain across a plank; (x, y) in pixels, y along the grain.
double WoodGrain(double x, double y) {
  double warp = 1.6 * Noise(x / 14.0, y / 40.0) + 0.3 * Noise(x / 5.0, y / 12.0);
  double ring = 0.5 + 0.5 * std::sin(2 * Pi * (x / 13.0 + warp));
  return 0.86 + 0.10 * ring * ring + 0.04 * Noise(x / 2.0, y / 15.0);
}

// A glossy sphere seen from the front: (u, v) is the offset from its centre in radii.
double GlassSphere(double u, double v, double gloss) {
  double rr = u * u + v * v;
  if (rr >= 1) rr = 0.999;
  TVec3 n{u, v, std::sqrt(1 - rr)};
  double diffuse = std::max(0.0, Dot(n, Light));
  double highlight = std::pow(std::max(0.0, Dot(n, HalfWay)), 55.0);
  double bounce = 0.18 * std::pow(rr, 2.0) * std::max(0.0, 0.7 * u + 0.7 * v); // light from below
  return 0.16 + 0.78 * diffuse + gloss * highlight + bounce;
}

// A flat disc with a bevelled rim; `d` the distance from its centre, (ux, uy) the outward direction.
double WoodDisc(double d, double r, double ux, double uy, double grain) {
  double bevel = 0.17 * r;
  double flat = 0.36 + 0.62 * Light.Z;
  if (d <= r - bevel) return flat * grain;
  double s = (d - (r - bevel)) / bevel;
  double tilt = (0.45 + 0.75 * s) * Pi / 4;
  TVec3 n{ux * std::sin(tilt), uy * std::sin(tilt), std::cos(tilt)};
  return (0.22 + 0.78 * std::max(0.0, Dot(n, Light))) * grain;
}

// Darkens the last pixels inside an edge, so neighbouring areas of different colour meet in a dark
// seam instead of a hard colour step.
double EdgeShade(double inside, double width) {
  return 0.35 + 0.65 * SmoothStep(0.0, width, inside);
}

TColor LabelColour(int label) {
  if (label == BackgroundLabel) return RGB(0, 0, 0);
  if (label == TrackLabel) return RGB(128, 128, 128);
  return SpectrumColour(std::fmod(label * 0.61803398875, 1.0) * 6, 55);
}

TBitmap GrayPicture(int size) {
  TBitmap b(size, size, TPixelFormat::pf8bit);
  b.Palette().resize(256);
  for (int i = 0; i < 256; ++i)
    b.Palette()[static_cast<std::size_t>(i)] = RGB(uint8_t(i), uint8_t(i), uint8_t(i));
  return b;
}

} // namespace

std::vector<TSkinLook> BundledLooks() {
  return {{"Glass", TLookKind::Glass, 10, false}, {"Wood", TLookKind::Wood, 8, true}};
}

struct TSkinPainter::TSample {
  double Alpha = 0;
  double Shade = 0;
  int Label = BackgroundLabel;
};

TSkinPainter::TSkinPainter(const TBaseDesign& base, const TSkinLook& look) : FBase(base), FLook(look) {}

// One pixel of picture `frame`, its centre at (x, y) relative to the ring centre.
TSkinPainter::TSample TSkinPainter::Sample(double x, double y, int frame) const {
  const double R = FBase.Radius, r = FBase.BallRadius;
  const bool glass = FLook.Kind == TLookKind::Glass;
  const double trackHalf = (glass ? 0.032 : 0.05) * R;
  const double hubRadius = (glass ? 0.085 : 0.09) * R;
  const double step = 2 * Pi / FBase.Places;
  const double moved = (FLook.FrameDirection ? -1.0 : 1.0) * frame / FLook.FrameCount;

  double rho = std::hypot(x, y);
  double phi = std::atan2(y, x);
  TSample s;

  // The track and the hub: the fixed parts, drawn in colour table entry 0.
  double trackInside = trackHalf - std::abs(rho - R);
  double hubInside = hubRadius - rho;
  if (trackInside > -1) {
    double t = std::clamp((rho - R) / trackHalf, -1.0, 1.0);
    double shade;
    if (glass) {
      TVec3 n{std::cos(phi) * t, std::sin(phi) * t, std::sqrt(1 - 0.98 * t * t)};
      shade =
          0.18 + 0.55 * std::max(0.0, Dot(n, Light)) + 0.35 * std::pow(std::max(0.0, Dot(n, HalfWay)), 18.0);
    } else {
      double along = phi * R, across = rho - R;
      shade = (0.30 + 0.30 * Light.Z) * WoodGrain(across * 1.7 + 40, along * 0.35);
    }
    s.Alpha = Coverage(trackInside);
    s.Shade = shade * EdgeShade(trackInside, 1.8);
    s.Label = TrackLabel;
  } else if (hubInside > -1) {
    double shade = glass ? 0.85 * GlassSphere(x / hubRadius, y / hubRadius, 0.6)
                         : WoodDisc(rho, hubRadius, x / std::max(rho, 1e-9), y / std::max(rho, 1e-9),
                                    WoodGrain(x + 300, y + 300));
    s.Alpha = Coverage(hubInside);
    s.Shade = shade * EdgeShade(hubInside, 1.8);
    s.Label = TrackLabel;
  }

  // The nearest ball, drawn over the track.
  if (std::abs(rho - R) < r + 1) {
    double a = phi - FBase.PlaceOffset - moved * step;
    int j = static_cast<int>(std::lround(a / step));
    j = ((j % FBase.Places) + FBase.Places) % FBase.Places + 1;
    double ba = FBase.PlaceOffset + (j - 1 + moved) * step;
    double bx = R * std::cos(ba), by = R * std::sin(ba);
    double dx = x - bx, dy = y - by, d = std::hypot(dx, dy);
    double inside = r - d;
    if (inside > -1) {
      double shade = glass
                         ? GlassSphere(dx / r, dy / r, 0.85)
                         : WoodDisc(d, r, dx / std::max(d, 1e-9), dy / std::max(d, 1e-9), WoodGrain(dx, dy));
      shade *= EdgeShade(inside, glass ? 2.2 : 1.6);
      double cover = Coverage(inside);
      double alpha = cover + (1 - cover) * s.Alpha;
      s.Shade = alpha > 0 ? (cover * shade + (1 - cover) * s.Alpha * s.Shade) / alpha : 0;
      // The rim pixel belongs to the ball once the ball covers most of what shows there.
      if (cover >= (1 - cover) * s.Alpha) s.Label = BallLabel(j, FBase.Places);
      s.Alpha = alpha;
    }
  }
  return s;
}

TFramePictures TSkinPainter::PaintFrame(int frame) const {
  int n = FBase.CellSize;
  TFramePictures f{GrayPicture(n), GrayPicture(n), TBitmap(n, n, TPixelFormat::pf8bit)};
  f.Beta.Palette().resize(256);
  for (int i = 0; i < 256; ++i)
    f.Beta.Palette()[static_cast<std::size_t>(i)] = LabelColour(i);
  double centre = n / 2.0;
  for (int row = 0; row < n; ++row) {
    uint8_t* pict = f.Pict.ScanLine(row);
    uint8_t* alfa = f.Alfa.ScanLine(row);
    uint8_t* beta = f.Beta.ScanLine(row);
    for (int col = 0; col < n; ++col) {
      TSample s = Sample(col + 0.5 - centre, row + 0.5 - centre, frame);
      int a = static_cast<int>(std::lround(255 * Clamp01(s.Alpha)));
      alfa[col] = static_cast<uint8_t>(a);
      // Where nothing is drawn the shading is black like the background the circle stands on, so
      // the compressed picture's blur at an edge only deepens the dark seam there.
      pict[col] = a ? static_cast<uint8_t>(std::lround(255 * Clamp01(s.Shade))) : 0;
      beta[col] = a ? static_cast<uint8_t>(s.Label) : BackgroundLabel;
    }
  }
  return f;
}

std::vector<int> TSkinPainter::SlotLine(bool side) const {
  int places = FBase.Places, s = FLook.FrameDirection ? -1 : 1;
  std::vector<int> labels;
  for (int i = 1; i <= places; ++i) {
    int j = side ? i : ((i - s - 1) % places + places) % places + 1;
    labels.push_back(BallLabel(j, FBase.Places));
  }
  return labels;
}

std::string TSkinPainter::Description() const {
  std::ostringstream out;
  auto line = [&](long value, const char* what) { out << value << "  " << what << "\r\n"; };
  line(1, "version of this description");
  line(FLook.FrameCount, "frames per turn step, frame 0 included");
  line(FBase.CellSize, "cell size: side of every picture in pixels");
  line(FBase.UStepX, "x step per unit of U");
  line(FBase.UStepY, "y step per unit of U");
  line(FBase.VStepX, "x step per unit of V");
  line(FBase.VStepY, "y step per unit of V");
  line(FLook.FrameDirection ? 1 : 0, FLook.FrameDirection
                                         ? "frame direction: ascending frames turn anticlockwise"
                                         : "frame direction: ascending frames turn clockwise");
  line(2, "ellipse inset");
  line(-2, "ellipse outset");
  for (bool side : {true, false}) {
    for (int label : SlotLine(side))
      out << label << ' ';
    out << (side ? " labels of slots 1.. at rest and turning with the frame direction"
                 : " labels of slots 1.. turning against the frame direction")
        << "\r\n";
  }
  return out.str();
}
