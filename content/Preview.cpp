/*
 * Reads a puzzle file and a skin folder and draws a preview of the puzzle. ReadPreviewPuzzle walks
 * the puzzle bytes in a fixed order, and ReadPreviewSkin reads Skin.txt plus three pictures for
 * each frame. TPreviewPicture places every circle's cell on one bitmap and keeps its own copy of
 * the colour table. DrawCircle paints a cell from that table, DrawTurnFrame picks the frame and
 * slot table for one step of a turn, and Permute moves the colours as a finished turn does.
 */
#include "content/Preview.h"

#include "platform/gdi/BmpFile.h"
#include "platform/gdi/JpegFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::vector<uint8_t> ReadAll(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot open " + fileName);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two digits for 0..99: 7 gives "07".
std::string Digits2(int i) { return std::string(1, char('0' + i / 10)) + char('0' + i % 10); }

} // namespace

TPreviewPuzzle ReadPreviewPuzzle(const std::string& fileName) {
  std::vector<uint8_t> b = ReadAll(fileName);
  std::size_t at = 0;
  // Reading past the end throws instead of indexing outside the bytes, so a short file is refused.
  auto next = [&]() {
    if (at >= b.size())
      throw std::runtime_error(fileName + ": file too short");
    return b[at++];
  };
  auto table = [&](TBytes256& t) {
    for (uint8_t& v : t)
      v = next();
  };
  TPreviewPuzzle p;
  // The file starts with one byte each for edition, version, base, turns per revolution, a spare,
  // slots, positions and circle count. Each circle then has signed U and V, one skipped byte and
  // three 256-byte tables. A 256-byte colour table comes last.
  next(); // edition
  p.Version = next();
  p.BaseNumber = next();
  p.TurnsPerRevolution = next();
  next(); // spare
  p.SlotCount = next();
  p.PositionCount = next();
  int circles = next();
  for (int c = 0; c < circles; ++c) {
    TPreviewPuzzle::TCircle circle;
    circle.U = static_cast<int8_t>(next());
    circle.V = static_cast<int8_t>(next());
    next();
    table(circle.Slots);
    table(circle.Turns[0]);
    table(circle.Turns[1]);
    p.Circles.push_back(circle);
  }
  table(p.Colours);
  // For version 1, entries 1..PositionCount of both turn tables of every circle are XORed with the
  // low byte of the sum of all 256 colour bytes. Entry 0 and entries past PositionCount stay as
  // read.
  if (p.Version == 1) {
    unsigned sum = 0;
    for (uint8_t v : p.Colours)
      sum += v;
    for (TPreviewPuzzle::TCircle& circle : p.Circles)
      for (TBytes256& t : circle.Turns)
        for (int k = 1; k <= p.PositionCount; ++k)
          t[static_cast<std::size_t>(k)] ^= static_cast<uint8_t>(sum % 256);
  }
  return p;
}

TPreviewSkin ReadPreviewSkin(const std::string& folder, int slotCount) {
  std::vector<uint8_t> raw = ReadAll(folder + "Skin.txt");
  std::string text(raw.begin(), raw.end());
  std::vector<std::string> lines;
  for (std::size_t from = 0; from <= text.size();) {
    std::size_t end = text.find("\r\n", from);
    lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos)
      break;
    from = end + 2;
  }
  lines.resize(std::max<std::size_t>(lines.size(), 12));
  // strtol with base 0 also reads "0x" hex and leading-zero octal, so "010" reads as 8. A missing
  // or non-numeric line reads as 0.
  auto number = [&](int line) { return static_cast<int>(std::strtol(lines[static_cast<std::size_t>(line)].c_str(), nullptr, 0)); };
  TPreviewSkin s;
  s.FrameCount = number(1);
  s.CellSize = number(2);
  s.UStepX = number(3);
  s.UStepY = number(4);
  s.VStepX = number(5);
  s.VStepY = number(6);
  s.FrameDirection = number(7) != 0;
  for (int side = 1; side >= 0; --side) {
    const char* p = lines[static_cast<std::size_t>(side ? 10 : 11)].c_str();
    for (int i = 1; i <= slotCount; ++i) {
      char* end = nullptr;
      long label = std::strtol(p, &end, 0);
      p = end;
      s.SlotTable[side][static_cast<std::size_t>(std::clamp(label, 0L, 255L))] = static_cast<uint8_t>(i);
    }
  }
  for (int k = 0; k < s.FrameCount; ++k) {
    s.Pict.push_back(LoadJpegGrayFile(folder + "Pict" + Digits2(k) + ".jpg"));
    s.Alfa.push_back(LoadBmpFile(folder + "Alfa" + Digits2(k) + ".bmp"));
    s.Beta.push_back(LoadBmpFile(folder + "Beta" + Digits2(k) + ".bmp"));
  }
  return s;
}

// A cell's corner is U * UStep + V * VStep, shifted so the smallest is 0. The picture spans every
// corner plus one cell. For example, circles (0,0) and (1,0) with UStepX 200 and CellSize 348 give
// a width of 548. Without circles, no picture is made.
TPreviewPicture::TPreviewPicture(const TPreviewPuzzle& puzzle, const TPreviewSkin& skin)
    : FPuzzle(puzzle), FSkin(skin), FColours(puzzle.Colours) {
  int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
  for (const TPreviewPuzzle::TCircle& c : puzzle.Circles) {
    int x = c.U * skin.UStepX + c.V * skin.VStepX, y = c.U * skin.UStepY + c.V * skin.VStepY;
    FLeft.push_back(x);
    FTop.push_back(y);
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
  for (std::size_t i = 0; i < FLeft.size(); ++i) {
    FLeft[i] -= minX;
    FTop[i] -= minY;
  }
  FLastFrame.assign(FLeft.size(), 0);
  if (!FLeft.empty())
    FPicture = TBitmap(maxX - minX + skin.CellSize, maxY - minY + skin.CellSize, TPixelFormat::pf24bit);
}

const TBitmap& TPreviewPicture::Frame(const std::vector<TBitmap>& pictures, int frame) const {
  // A negative frame counts back from the end: -1 is FrameCount - 1.
  int k = frame < 0 ? frame + FSkin.FrameCount : frame;
  return pictures.at(static_cast<std::size_t>(k));
}

void TPreviewPicture::Redraw() {
  // Clears to black, then paints every circle, numbered from 1, at frame 0 through table 1.
  for (int y = 0; y < FPicture.Height(); ++y)
    std::fill_n(FPicture.ScanLine(y), FPicture.RowBytes(), uint8_t(0));
  for (std::size_t c = 1; c <= FLeft.size(); ++c)
    DrawCircle(static_cast<int>(c), 0, 1);
}

void TPreviewPicture::DrawCircle(int circle, int frame, int table) {
  std::size_t ci = static_cast<std::size_t>(circle - 1);
  const TPreviewPuzzle::TCircle& c = FPuzzle.Circles.at(ci);
  const TBitmap &pict = Frame(FSkin.Pict, frame), &alfa = Frame(FSkin.Alfa, frame), &beta = Frame(FSkin.Beta, frame);
  // Pixels that the previous frame's Alfa covered are cleared to black first, so nothing of that
  // frame stays behind.
  const TBitmap& erase = Frame(FSkin.Alfa, FLastFrame[ci]);
  const TBytes256& slots = FSkin.SlotTable[table ? 1 : 0];
  for (int r = 0; r < FSkin.CellSize; ++r) {
    uint8_t* out = FPicture.ScanLine(FTop[ci] + r) + 3 * FLeft[ci];
    const uint8_t *p = pict.ScanLine(r), *a = alfa.ScanLine(r), *b = beta.ScanLine(r), *e = erase.ScanLine(r);
    for (int k = 0; k < FSkin.CellSize; ++k, out += 3) {
      if (e[k])
        out[0] = out[1] = out[2] = 0;
      // Beta byte to label, label to slot through the slot table, slot to position through the
      // circle's Slots, then position to colour code. Code 255 and zero opacity leave the pixel
      // unchanged.
      uint8_t code = FColours[c.Slots[slots[b[k]]]];
      if (code == 255 || a[k] == 0)
        continue;
      int v = p[k];
      // Bit 1 lights red, bit 2 green and bit 4 blue at the grey picture's brightness, so code 7
      // is white. The pixel then moves toward that colour by a / 255: 255 replaces it, 128 goes
      // about halfway.
      int rgb[3] = {code & 1 ? v : 0, code & 2 ? v : 0, code & 4 ? v : 0};
      double x = a[k] / 255.0;
      for (int ch = 0; ch < 3; ++ch) {
        uint8_t& dst = out[2 - ch]; // blue, green, red
        dst = static_cast<uint8_t>(std::nearbyint(dst - (dst - rgb[ch]) * x));
      }
    }
  }
  FLastFrame[ci] = frame;
}

void TPreviewPicture::DrawTurnFrame(int circle, int direction, int step) {
  // When the skin's frame direction matches the turn's, steps run forward through table 1;
  // otherwise they count back from the last frame through table 0.
  bool with = FSkin.FrameDirection == (direction != 0);
  DrawCircle(circle, with ? step : -step, with ? 1 : 0);
}

void TPreviewPicture::Permute(int circle, int direction) {
  // Reads from a copy, so every move sees the colours from before the turn. Position k takes the
  // colour held at t[k], and entry 0 is not moved.
  TBytes256 copy = FColours;
  const TBytes256& t = FPuzzle.Circles.at(static_cast<std::size_t>(circle - 1)).Turns[direction ? 1 : 0];
  for (int k = 1; k <= FPuzzle.PositionCount; ++k)
    FColours[static_cast<std::size_t>(k)] = copy[t[static_cast<std::size_t>(k)]];
}
