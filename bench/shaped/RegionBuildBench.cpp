// The main window's outline built from its region string against the same union built directly from
// region calls. The figure that matters is the counter "ratio" (string / direct; target within 1.5):
// first the build alone, then as the main window does it, through its form region onto the window.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "shaped/FormRegion.h"
#include "shaped/RegionBuild.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace {

// The measures of the maximized main window; the outline names none of them.
class TMainWindow : public TRegionEnvironment {
public:
  int32_t WindowMeasure(char) const override { return 0; }
  TExternalShape* FindExternalRegion(const std::string&) override { return nullptr; }
  void ShowNotFound(const std::string&) override {}
};

// Eight overlapping circles of 160 pixels in two rows, as a puzzle's fragment lays them out.
struct TCircleBox {
  int Left, Top;
};
constexpr TCircleBox Circles[] = {{6, 92},   {126, 92},  {246, 92},  {366, 92},
                                  {66, 196}, {186, 196}, {306, 196}, {426, 196}};
constexpr int Diameter = 160;

std::string OutlineString() {
  std::string text = "R0,0,328,56\r\nR4,4+56,4+80*4,4+56+35";
  for (const TCircleBox& c : Circles)
    text += "\r\nE" + std::to_string(c.Left) + "," + std::to_string(c.Top) + "," + std::to_string(c.Left) +
            "+" + std::to_string(Diameter) + "-1," + std::to_string(c.Top) + "+" + std::to_string(Diameter) +
            "-1";
  return text;
}

TRegion OutlineDirect() {
  TRegion outline = TRegion::Rect(0, 0, 328, 56);
  outline.CombineWith(TRegion::Rect(4, 60, 324, 95), TCombineMode::Or);
  for (const TCircleBox& c : Circles)
    outline.CombineWith(TRegion::Ellipse({c.Left, c.Top, c.Left + Diameter - 1, c.Top + Diameter - 1}),
                        TCombineMode::Or);
  return outline;
}

void MainWindowOutline(benchmark::State& state) {
  TMainWindow window;
  TRegionBuilder builder(window);
  const std::string text = OutlineString();
  if (!(*builder.BuildRegion(text, "FormRegion") == OutlineDirect()))
    throw std::logic_error("the string and the direct calls describe different outlines");

  using Clock = std::chrono::steady_clock;
  Clock::duration fromString{}, direct{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(builder.BuildRegion(text, "FormRegion"));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(OutlineDirect());
    const auto t2 = Clock::now();
    fromString += t1 - t0;
    direct += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["string_us"] = std::chrono::duration<double, std::micro>(fromString).count() / n;
  state.counters["direct_us"] = std::chrono::duration<double, std::micro>(direct).count() / n;
  state.counters["ratio"] = static_cast<double>(fromString.count()) / static_cast<double>(direct.count());
}
BENCHMARK(MainWindowOutline)->Unit(benchmark::kMicrosecond);

void SetRatioCounters(benchmark::State& state, std::chrono::nanoseconds fromString,
                      std::chrono::nanoseconds direct) {
  const double n = static_cast<double>(state.iterations());
  state.counters["string_us"] = static_cast<double>(fromString.count()) / 1000.0 / n;
  state.counters["direct_us"] = static_cast<double>(direct.count()) / 1000.0 / n;
  state.counters["ratio"] = static_cast<double>(fromString.count()) / static_cast<double>(direct.count());
}

// Both sides end with the window region applied, as TFormRegion applies it.
void MainWindowOutlineOnForm(benchmark::State& state) {
  TUiSession session(std::make_unique<THeadlessBackend>());
  TForm& form = Application->CreateForm<TForm>();
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  form.SetBounds(0, 0, 600, 400);
  auto& formRegion = MakeComponent<TFormRegion>(&form);
  formRegion.SetName("FormRegion");
  const std::string text = OutlineString();

  using Clock = std::chrono::steady_clock;
  std::chrono::nanoseconds fromString{}, direct{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    formRegion.SetRegion(text);
    const auto t1 = Clock::now();
    SetWindowRgn(form.Handle(), OutlineDirect(), form.Visible());
    const auto t2 = Clock::now();
    fromString += t1 - t0;
    direct += t2 - t1;
  }
  SetRatioCounters(state, fromString, direct);
}
BENCHMARK(MainWindowOutlineOnForm)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
