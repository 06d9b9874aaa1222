// Composing one circle of 256 x 256 pixels against a plain copy of the same cell into the same
// 24-bit picture, the limit set by memory traffic. The figure that matters is the counter "ratio"
// (the composition's throughput as a share of the copy's; target at least 0.8), printed again as a
// line of its own at the end.

#include "platform/gdi/Bitmap.h"
#include "puzzle/kyCircleComposition.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

double ComposeRatio = 0; // of the last run

// The machine is shared: thread CPU time leaves out the time other processes take.
struct TThreadClock {
  using duration = std::chrono::nanoseconds;
  static std::chrono::nanoseconds Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
  }
};

constexpr int Cell = 256;

// A disc with a soft edge, six label sectors and a shading gradient, like a skin's frame.
struct TFramePictures {
  TBitmap Pict{Cell, Cell, TPixelFormat::pf8bit};
  TBitmap Alfa{Cell, Cell, TPixelFormat::pf8bit};
  TBitmap Beta{Cell, Cell, TPixelFormat::pf8bit};

  TFramePictures() {
    const double c = (Cell - 1) / 2.0;
    for (int y = 0; y < Cell; ++y) {
      for (int x = 0; x < Cell; ++x) {
        const double d = std::hypot(x - c, y - c);
        const double edge = std::clamp((c - d) * 64.0, 0.0, 255.0);
        Alfa.ScanLine(y)[x] = static_cast<uint8_t>(edge);
        const double angle = std::atan2(y - c, x - c) + M_PI;
        Beta.ScanLine(y)[x] = static_cast<uint8_t>(1 + static_cast<int>(angle / (2 * M_PI) * 6) % 6);
        Pict.ScanLine(y)[x] = static_cast<uint8_t>(80 + (x + y) * 160 / (2 * Cell));
      }
    }
  }
};

void DrawCircleAgainstCopy(benchmark::State& state) {
  const TFramePictures frame;
  TByteTable<> slotTable, slots, colors;
  for (int i = 0; i < 256; ++i) {
    slotTable[i] = static_cast<uint8_t>(i % 7);
    slots[i] = static_cast<uint8_t>(i);
    colors[i] = static_cast<uint8_t>(i % 8);
  }
  TCircleComposition layers;
  layers.Pict = &frame.Pict;
  layers.Alfa = &frame.Alfa;
  layers.Beta = &frame.Beta;
  layers.Erase = &frame.Alfa;
  layers.SlotTable = &slotTable;
  layers.Slots = &slots;
  layers.Colors = &colors;

  // The cell sits inside a larger picture, as a circle does in the puzzle's picture.
  TBitmap target(3 * Cell, 2 * Cell);
  TBitmap source(3 * Cell, 2 * Cell);
  const TPoint at{Cell / 2, Cell / 3};

  std::chrono::nanoseconds compose{}, copy{};
  for (auto _ : state) {
    const auto t0 = TThreadClock::Now();
    ComposeCircle(target, at, Cell, layers);
    benchmark::ClobberMemory();
    const auto t1 = TThreadClock::Now();
    for (int r = 0; r < Cell; ++r)
      std::memcpy(target.ScanLine(at.Y + r) + 3 * at.X, source.ScanLine(at.Y + r) + 3 * at.X, 3 * Cell);
    benchmark::ClobberMemory();
    const auto t2 = TThreadClock::Now();
    compose += t1 - t0;
    copy += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["compose_us"] = std::chrono::duration<double, std::micro>(compose).count() / n;
  state.counters["copy_us"] = std::chrono::duration<double, std::micro>(copy).count() / n;
  ComposeRatio = static_cast<double>(copy.count()) / static_cast<double>(compose.count());
  state.counters["ratio"] = ComposeRatio;
}
BENCHMARK(DrawCircleAgainstCopy)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (ComposeRatio > 0)
    std::printf(
        "picture/compose_ratio              %8.2f   (composing one circle, cell 256, as a share of a copy's "
        "speed; target at least 0.8)\n",
        ComposeRatio);
  return 0;
}
