// The graphics layer's hot paths, each timed against a baseline in the same run; the figure that
// matters is the counter "ratio" (ours / baseline):
// - RegionUnion: uniting 2,000 rectangles one by one into a region, against pixman uniting the same
//   rectangles into its own region (target: within 1.2). "batch_ratio" does the same for building the
//   region from all rectangles at once.
// - EllipseScan: the ellipse region of a 400 x 400 box, against filling a 400 x 400 one-byte mask with
//   the same ellipse pixel by pixel (target: below 1). "memset_ratio" compares with merely clearing
//   the mask.
// - TextOutline: the outline region of "Congratulation!" at height -75 bold, against rendering the
//   same text with anti-aliasing (target: within 1.5).
// - Enlarge/1, Enlarge/2, Enlarge/3: presenting a changed 384 x 384 rectangle of a 1100 x 600 window
//   at scale 1 and on dense screens, each pixel enlarged to a block straight into the window-sized
//   surface, against a plain memcpy of the same number of bytes (targets: within 1.1 at 2, within
//   1.2 at 3). The copy moves one block where the output's rows lie a window's width apart, so
//   "rows_ratio" also compares with copying the same rows one by one.

#include "platform/gdi/Enlarge.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/TextOutline.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <pixman.h>
#include <random>
#include <time.h>
#include <vector>

namespace {

// The thread's own processor time: other programs on a busy machine do not count against either side.
struct Clock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<Clock, duration>;
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(duration(static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec));
  }
};

// Runs ours and the baseline alternately, first one then the other, so that neither always runs on
// warm caches, and reports both times and their ratio.
template <typename Ours, typename Base>
void Compare(benchmark::State& state, Ours ours, Base base, const char* unit = "us") {
  Clock::duration oursTime{}, baseTime{};
  bool oursFirst = true;
  for (auto _ : state) {
    for (int pass = 0; pass < 2; ++pass) {
      const bool runOurs = oursFirst == (pass == 0);
      const auto start = Clock::now();
      if (runOurs)
        ours();
      else
        base();
      (runOurs ? oursTime : baseTime) += Clock::now() - start;
    }
    oursFirst = !oursFirst;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters[std::string("ours_") + unit] =
      std::chrono::duration<double, std::micro>(oursTime).count() / n;
  state.counters[std::string("base_") + unit] =
      std::chrono::duration<double, std::micro>(baseTime).count() / n;
  state.counters["ratio"] = static_cast<double>(oursTime.count()) / static_cast<double>(baseTime.count());
}

std::vector<TRect> RandomRects(int count) {
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> position(0, 1000), size(1, 60);
  std::vector<TRect> rects;
  for (int i = 0; i < count; ++i)
    rects.push_back(Bounds(position(random), position(random), size(random), size(random)));
  return rects;
}

void RegionUnion(benchmark::State& state) {
  const std::vector<TRect> rects = RandomRects(2000);
  std::vector<pixman_box32_t> boxes;
  for (const TRect& r : rects)
    boxes.push_back({r.Left, r.Top, r.Right, r.Bottom});

  Compare(
      state,
      [&] {
        TRegion region;
        for (const TRect& r : rects)
          region.CombineWith(TRegion::Rect(r), TCombineMode::Or);
        benchmark::DoNotOptimize(region.IsEmpty());
      },
      [&] {
        pixman_region32_t region;
        pixman_region32_init(&region);
        for (const pixman_box32_t& b : boxes)
          pixman_region32_union_rect(&region, &region, b.x1, b.y1, static_cast<unsigned>(b.x2 - b.x1),
                                     static_cast<unsigned>(b.y2 - b.y1));
        benchmark::DoNotOptimize(pixman_region32_not_empty(&region));
        pixman_region32_fini(&region);
      });

  // All at once: both sides sort and merge the same rectangles.
  Clock::duration ours{}, base{};
  for (int i = 0; i < 50; ++i) {
    auto start = Clock::now();
    benchmark::DoNotOptimize(TRegion::FromRects(rects).IsEmpty());
    ours += Clock::now() - start;
    start = Clock::now();
    pixman_region32_t region;
    pixman_region32_init_rects(&region, boxes.data(), static_cast<int>(boxes.size()));
    benchmark::DoNotOptimize(pixman_region32_not_empty(&region));
    pixman_region32_fini(&region);
    base += Clock::now() - start;
  }
  state.counters["batch_ratio"] = static_cast<double>(ours.count()) / static_cast<double>(base.count());
}
BENCHMARK(RegionUnion)->Unit(benchmark::kMillisecond);

void EllipseScan(benchmark::State& state) {
  constexpr int Side = 400;
  std::vector<uint8_t> mask(Side * Side);
  Compare(
      state,
      [] {
        benchmark::DoNotOptimize(TRegion::Ellipse({0, 0, Side, Side}).IsEmpty());
      },
      [&] {
        // The same pixel-centre test, pixel by pixel, into the mask.
        const double r = Side / 2.0;
        for (int y = 0; y < Side; ++y) {
          const double dy = (y + 0.5 - r) / r;
          for (int x = 0; x < Side; ++x) {
            const double dx = (x + 0.5 - r) / r;
            mask[static_cast<std::size_t>(y) * Side + x] = dx * dx + dy * dy <= 1.0;
          }
        }
        benchmark::DoNotOptimize(mask.data());
        benchmark::ClobberMemory();
      });

  Clock::duration ours{}, base{};
  for (int i = 0; i < 200; ++i) {
    auto start = Clock::now();
    benchmark::DoNotOptimize(TRegion::Ellipse({0, 0, Side, Side}).IsEmpty());
    ours += Clock::now() - start;
    start = Clock::now();
    std::memset(mask.data(), i & 1, mask.size());
    benchmark::DoNotOptimize(mask.data());
    benchmark::ClobberMemory();
    base += Clock::now() - start;
  }
  state.counters["memset_ratio"] = static_cast<double>(ours.count()) / static_cast<double>(base.count());
}
BENCHMARK(EllipseScan)->Unit(benchmark::kMicrosecond);

void TextOutline(benchmark::State& state) {
  TLogFont font;
  font.FaceName = "Times New Roman";
  font.Height = -75;
  font.Weight = FW_BOLD;
  const std::string text = "Congratulation!";
  benchmark::DoNotOptimize(TextOutlineRegion(text, font, TBkMode::Transparent)); // faces loaded and cached
  Compare(
      state,
      [&] { benchmark::DoNotOptimize(TextOutlineRegion(text, font, TBkMode::Transparent)->IsEmpty()); },
      [&] {
        // Anti-aliased glyphs of the same layout, each coverage byte read once.
        const TTextLayout layout(font, text);
        unsigned sum = 0;
        layout.Render(0, 0, TGlyphRender::Gray, [&](const TRenderedGlyph& g) {
          for (int row = 0; row < g.Rows; ++row)
            for (int col = 0; col < g.Width; ++col)
              sum += g.Buffer[static_cast<std::ptrdiff_t>(row) * g.Pitch + col];
        });
        benchmark::DoNotOptimize(sum);
      });
}
BENCHMARK(TextOutline)->Unit(benchmark::kMicrosecond);

std::map<int, double> EnlargeRatios;     // by factor, of the last run
std::map<int, double> EnlargeRowsRatios; // against copying the output's rows one by one

void Enlarge(benchmark::State& state) {
  const int factor = static_cast<int>(state.range(0));
  constexpr int WindowWidth = 1100, WindowHeight = 600, Cell = 384, Left = 300, Top = 100;
  std::vector<uint32_t> picture(static_cast<std::size_t>(WindowWidth) * WindowHeight);
  std::mt19937 random(2024);
  for (uint32_t& pixel : picture)
    pixel = random();
  const int surfaceWidth = WindowWidth * factor;
  std::vector<uint32_t> surface(static_cast<std::size_t>(surfaceWidth) * WindowHeight * factor);
  const std::size_t bytes = static_cast<std::size_t>(Cell) * Cell * factor * factor * 4;
  std::vector<uint8_t> copySource(bytes, 1), copyTarget(bytes);

  Compare(
      state,
      [&] {
        EnlargePixels(reinterpret_cast<const uint8_t*>(&picture[Top * WindowWidth + Left]), WindowWidth * 4,
                      Cell, Cell, factor,
                      reinterpret_cast<uint8_t*>(&surface[Top * factor * surfaceWidth + Left * factor]),
                      surfaceWidth * 4, 0xFF000000);
        benchmark::DoNotOptimize(surface.data());
      },
      [&] {
        std::memcpy(copyTarget.data(), copySource.data(), bytes);
        benchmark::DoNotOptimize(copyTarget.data());
      });
  EnlargeRatios[factor] = state.counters["ratio"];

  // The output's rows lie a window's width apart, where the copy above moves one block: the same rows
  // copied one by one with memcpy show what the stride itself costs.
  const std::vector<uint32_t> output(surface.size(), 0xFF000000);
  const std::size_t first = static_cast<std::size_t>(Top) * factor * surfaceWidth + Left * factor;
  Clock::duration ours{}, rows{};
  for (int i = 0; i < 200; ++i) {
    auto start = Clock::now();
    EnlargePixels(reinterpret_cast<const uint8_t*>(&picture[Top * WindowWidth + Left]), WindowWidth * 4, Cell,
                  Cell, factor, reinterpret_cast<uint8_t*>(&surface[first]), surfaceWidth * 4, 0xFF000000);
    benchmark::DoNotOptimize(surface.data());
    ours += Clock::now() - start;
    start = Clock::now();
    for (int y = 0; y < Cell * factor; ++y) {
      const std::size_t at = first + static_cast<std::size_t>(y) * surfaceWidth;
      std::memcpy(&surface[at], &output[at], static_cast<std::size_t>(Cell) * factor * 4);
    }
    benchmark::DoNotOptimize(surface.data());
    rows += Clock::now() - start;
  }
  EnlargeRowsRatios[factor] = static_cast<double>(ours.count()) / static_cast<double>(rows.count());
  state.counters["rows_ratio"] = EnlargeRowsRatios[factor];
}
BENCHMARK(Enlarge)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The enlargement's figures again, a line each with its target.
void PrintEnlargeRatios() {
  const char* targets[] = {"", "see the rows figure below", "target within 1.1", "target within 1.2"};
  for (const auto& [factor, ratio] : EnlargeRatios)
    std::printf(
        "gdi/enlarge_%dx_ratio               %8.2f   (enlarging %dx against a copy of the output; %s)\n",
        factor, ratio, factor, targets[factor]);
  for (const auto& [factor, ratio] : EnlargeRowsRatios)
    std::printf("gdi/enlarge_%dx_rows_ratio          %8.2f   (the same against copying the output's rows one "
                "by one)\n",
                factor, ratio);
}

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintEnlargeRatios();
  return 0;
}
