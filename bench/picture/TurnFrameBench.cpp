// One frame of a turn on the headless desktop at CellSize 384: the turning circle composed into the
// hidden picture, the flip, and the repaint of the shown picture that goes with it, at 1x and on a
// dense screen at 2x (the presented pixels enlarged). The figure that matters is the counter "share"
// (the frame's time as a share of a 25 ms frame period; target at most 0.1 at both scales), and
// "ratio_marks": the same frame with marks on the pieces against it without, measured in turns in the
// same run (target at most 1.2).

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gdi/BmpFile.h"
#include "platform/gdi/JpegFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "puzzle/kyPuzzle.h"
#include "shell/PuzzleImage.h"
#include "skins/kySkin.h"
#include "tests/puzzle/PuzzleFileWriter.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace {

constexpr int Cell = 384;
constexpr double FramePeriodMs = 25;

std::chrono::nanoseconds ThreadTime() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

TBitmap Picture(int frame, int kind) {
  TBitmap picture(Cell, Cell, TPixelFormat::pf8bit);
  for (int i = 0; i < 256; ++i)
    picture.Palette().push_back(RGB(i, i, i));
  const double c = (Cell - 1) / 2.0;
  for (int y = 0; y < Cell; ++y) {
    for (int x = 0; x < Cell; ++x) {
      const double d = std::hypot(x - c, y - c);
      const double angle = std::atan2(y - c, x - c) + M_PI + frame * 0.1;
      int value = 0;
      if (kind == 0)
        value = 80 + (x + y) * 160 / (2 * Cell);
      else if (kind == 1)
        value = static_cast<int>(std::clamp((c - d) * 64.0, 0.0, 255.0));
      else
        value = 1 + static_cast<int>(angle / (2 * M_PI) * 12) % 12;
      picture.ScanLine(y)[x] = static_cast<uint8_t>(value);
    }
  }
  return picture;
}

// A skin of two frames and a two-circle puzzle in a fresh folder.
std::string WriteFixture() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ky-turn-frame-bench";
  std::filesystem::create_directories(folder / "Skin");
  const std::string skin = (folder / "Skin").string() + "/";
  std::FILE* file = std::fopen((skin + "Skin.txt").c_str(), "wb");
  std::fputs("1\r\n2\r\n384\r\n300\r\n0\r\n0\r\n300\r\n0\r\n0\r\n0\r\n1 2 3 4 5 6 7 8 9 10 11 12\r\n"
             "1 2 3 4 5 6 7 8 9 10 11 12\r\n",
             file);
  std::fclose(file);
  for (int frame = 0; frame < 2; ++frame) {
    const std::string number = "0" + std::to_string(frame);
    SaveJpegFile(Picture(frame, 0), skin + "Pict" + number + ".jpg", 90);
    SaveBmpFile(Picture(frame, 1), skin + "Alfa" + number + ".bmp");
    SaveBmpFile(Picture(frame, 2), skin + "Beta" + number + ".bmp");
  }
  TRawPuzzle raw;
  raw.SlotCount = 12;
  raw.PositionCount = 24;
  for (int i = 0; i < 2; ++i) {
    TRawCircle circle;
    circle.U = static_cast<int8_t>(i);
    for (int s = 1; s <= 12; ++s)
      circle.Slots[s] = static_cast<uint8_t>(12 * i + s);
    circle.Clockwise = circle.Anticlockwise = IdentityTable();
    raw.Circles.push_back(circle);
  }
  for (int k = 1; k <= 24; ++k)
    raw.InitialColors[k] = static_cast<uint8_t>(k % 8);
  const std::vector<uint8_t> bytes = PuzzleFileBytes(raw);
  file = std::fopen((folder / "Bench.KYP").string().c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return folder.string() + "/";
}

void TurnFrame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const std::string folder = WriteFixture();
  TUiSession session(std::make_unique<THeadlessBackend>(TSize{1600 * scale, 1200 * scale}), scale);
  TForm form(nullptr);
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  form.SetBounds(0, 0, 1100, 600);
  TPuzzleImage& image1 = MakeComponent<TPuzzleImage>(&form);
  TPuzzleImage& image2 = MakeComponent<TPuzzleImage>(&form);
  for (TPuzzleImage* image : {&image1, &image2}) {
    image->SetAutoSize(true);
    image->SetParent(&form);
  }
  form.Show();
  TPuzzle puzzle(image1, image2);
  puzzle.LoadFromFile(folder + "Bench.KYP");
  TSkin skin;
  skin.SetBase(puzzle.Base());
  skin.LoadFromTextFile(folder + "Skin/Skin.txt");
  skin.LoadPictures(folder + "Skin/");
  puzzle.SetSkin(&skin);
  puzzle.Layout();
  puzzle.Redraw();
  puzzle.CopyFrontToBack();

  // Frames without and with marks take turns; switching the marks redraws, untimed.
  std::chrono::nanoseconds spent{}, marked{};
  int frame = 0;
  for (auto _ : state) {
    for (const bool marks : {false, true}) {
      puzzle.SetMarks(marks);
      frame = 1 - frame;
      const auto t0 = ThreadTime();
      puzzle.DrawCircle(1, frame, 1, -1);
      puzzle.Flip();
      (marks ? marked : spent) += ThreadTime() - t0;
    }
  }
  const double ms =
      std::chrono::duration<double, std::milli>(spent).count() / static_cast<double>(state.iterations());
  state.counters["frame_ms"] = ms;
  state.counters["share"] = ms / FramePeriodMs;
  state.counters["ratio_marks"] = static_cast<double>(marked.count()) / static_cast<double>(spent.count());
  std::filesystem::remove_all(folder);
}
BENCHMARK(TurnFrame)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
