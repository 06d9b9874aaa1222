// CPU time per wall time of a window that runs a 30 ms animation timer on the SDL backend: each
// tick repaints a 300 x 200 picture control at once, as the game's idle animation does. The baseline
// is the same window with no timer, waiting for the same wall time. Target: below 5 %.
//
// Beside it, the game's turn counter with its clock running, which repaints once a second: it should
// cost no more than the idle window. And the same animation on a dense screen (scale 2, every
// presented pixel enlarged to a 2 x 2 block) against the animation at scale 1: "scaled_over_plain",
// target at most 2.

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/rtl/Ticks.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/GraphicControl.h"
#include "platform/ui/Timer.h"
#include "shell/TurnCounterPanel.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

namespace {

constexpr uint32_t kWallMilliseconds = 3000;

class TFrameBox : public TGraphicControl {
public:
  explicit TFrameBox(TComponent* owner) : TGraphicControl(owner) {}
  int Frame = 0;

protected:
  void Paint() override {
    const uint8_t shade = static_cast<uint8_t>(Frame * 20);
    Canvas().FillRect(ClientRect(), RGB(shade, 128, 255 - shade));
  }
};

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

enum class TWindowLoad { Idle, Animated, Clock };

// Runs the window for the wall time and returns the CPU time spent per wall time.
double CpuPerWall(TWindowLoad load, int scale = 1) {
  TUiSession session(CreateSdlBackend({"idlecpu", "Idle CPU", "IDLECPU_SCALE"}), scale);
  TForm& form = Application->CreateForm<TForm>();
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  form.SetBounds(50, 50, 320, 220);
  TFrameBox& box = MakeComponent<TFrameBox>(&form);
  box.SetBounds(10, 10, 300, 200);
  box.SetParent(&form);
  TTimer& timer = MakeComponent<TTimer>(&form);
  timer.SetInterval(30);
  timer.SetEnabled(load == TWindowLoad::Animated);
  timer.OnTimer = [&box](TObject*) {
    box.Frame = (box.Frame + 1) % 12;
    box.Repaint();
  };
  TTurnCounterPanel& counter = MakeComponent<TTurnCounterPanel>(&form);
  counter.SetParent(&form);
  counter.SetBounds(10, 10, 150, 25);
  if (load == TWindowLoad::Clock) counter.StartClock();
  form.Show();
  Application->HandleMessagesUntil(GetTickCount() + 300); // mapped and painted before measuring

  const double cpu = CpuSeconds();
  const auto wall = std::chrono::steady_clock::now();
  Application->HandleMessagesUntil(GetTickCount() + kWallMilliseconds);
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  return (CpuSeconds() - cpu) / wallSeconds;
}

void BM_WindowCpuPerWall(benchmark::State& state) {
  double idle = 0;
  double animated = 0;
  double clock = 0;
  for (auto _ : state) {
    idle = CpuPerWall(TWindowLoad::Idle);
    animated = CpuPerWall(TWindowLoad::Animated);
    clock = CpuPerWall(TWindowLoad::Clock);
  }
  state.counters["idle_cpu_per_wall_pct"] = idle * 100;
  state.counters["animated_cpu_per_wall_pct"] = animated * 100;
  state.counters["animated_over_idle"] = idle > 0 ? animated / idle : 0;
  state.counters["clock_cpu_per_wall_pct"] = clock * 100;
  state.counters["clock_over_idle"] = idle > 0 ? clock / idle : 0;
  state.SetLabel(animated < 0.05 ? "below 5%: ok" : "above 5%");
}

} // namespace

BENCHMARK(BM_WindowCpuPerWall)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ScaledWindowCpuPerWall(benchmark::State& state) {
  double plain = 0;
  double scaled = 0;
  for (auto _ : state) {
    plain = CpuPerWall(TWindowLoad::Animated);
    scaled = CpuPerWall(TWindowLoad::Animated, 2);
  }
  state.counters["plain_cpu_per_wall_pct"] = plain * 100;
  state.counters["scaled_cpu_per_wall_pct"] = scaled * 100;
  state.counters["scaled_over_plain"] = plain > 0 ? scaled / plain : 0;
  state.SetLabel(scaled <= 2 * plain ? "at most 2x: ok" : "above 2x");
}

BENCHMARK(BM_ScaledWindowCpuPerWall)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
