// Loading the pictures of a skin of 16 frames at cell size 256 against decoding the same files with
// the picture loaders alone. The figure that matters is the counter "ratio" (skin / decoders keeping
// their pictures; target within 1.25): what the skin adds on top of decoding (name lookup, checks,
// bookkeeping). "ratio_dropping" compares with decoders that drop every picture at once, which never
// pay for the fresh memory that 3 x 16 pictures of 64 KiB take. "ratio_areas" is loading the skin
// against loading it without finding where each piece lies in each frame (target within 1.1): the
// finding alone is timed on the loaded label pictures and taken away.

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BmpFile.h"
#include "platform/gdi/JpegFile.h"
#include "skins/kyLabelAreas.h"
#include "skins/kySkin.h"
#include "support/TempDir.h"
#include "tests/skins/SkinFolderWriter.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

constexpr int Frames = 16;
constexpr int Cell = 256;

// The decoders alone, keeping what they decode (any loader must hold the pictures it loads) or, for the
// second figure, dropping each picture at once.
enum class TKeep { All, None };

std::size_t DecodeAlone(const std::string& folder, TKeep keep) {
  std::vector<TBitmap> pictures;
  std::size_t rows = 0;
  auto take = [&](TBitmap picture) {
    rows += static_cast<std::size_t>(picture.Height());
    if (keep == TKeep::All) pictures.push_back(std::move(picture));
  };
  for (int frame = 0; frame < Frames; ++frame) {
    const std::string number = FixtureFrameNumber(frame);
    take(LoadJpegGrayFile(folder + "Pict" + number + ".jpg"));
    take(LoadBmpFile(folder + "Alfa" + number + ".bmp"));
    take(LoadBmpFile(folder + "Beta" + number + ".bmp"));
  }
  return rows;
}

void ReadSkin(TSkin& skin, const std::string& folder) {
  TBase base;
  base.SlotCount = 3;
  skin.SetBase(base);
  skin.LoadFromTextFile(folder + "Skin.txt");
  skin.LoadPictures(folder);
}

std::size_t LoadSkin(const std::string& folder) {
  TSkin skin;
  ReadSkin(skin, folder);
  return skin.PictureBytes();
}

// What loading a skin spends on finding its pieces: the same work over its loaded label pictures.
std::size_t FindAreas(const TSkin& skin) {
  TByteTable<bool> pieces;
  for (int label = 0; label < 256; ++label)
    pieces[label] = skin.SlotOf(true, static_cast<uint8_t>(label)) != 0 ||
                    skin.SlotOf(false, static_cast<uint8_t>(label)) != 0;
  std::size_t found = 0;
  for (int frame = 0; frame < Frames; ++frame)
    found += FindLabelAreas(*skin.Beta(frame), Cell, pieces).size();
  return found;
}

void SkinPictures(benchmark::State& state) {
  const TTempDir dir;
  const std::string folder = dir.Folder() + "Bench.3/";
  TSkinFixture fixture;
  fixture.FrameCount = Frames;
  fixture.CellSize = Cell;
  WriteSkinFolder(folder, fixture);
  if (LoadSkin(folder) != 3u * Frames * Cell * Cell)
    throw std::logic_error("the skin does not hold three cell-sized pictures per frame");

  TSkin loaded;
  ReadSkin(loaded, folder);
  using Clock = std::chrono::steady_clock;
  Clock::duration skin{}, alone{}, dropping{}, areas{};
  int first = 0;
  for (auto _ : state) {
    // Rotate the order so that no side always runs first.
    for (int pass = 0; pass < 3; ++pass) {
      const int which = (first + pass) % 3;
      const auto start = Clock::now();
      if (which == 0)
        benchmark::DoNotOptimize(LoadSkin(folder));
      else
        benchmark::DoNotOptimize(DecodeAlone(folder, which == 1 ? TKeep::All : TKeep::None));
      (which == 0 ? skin : which == 1 ? alone : dropping) += Clock::now() - start;
    }
    first = (first + 1) % 3;
    const auto start = Clock::now();
    benchmark::DoNotOptimize(FindAreas(loaded));
    areas += Clock::now() - start;
  }
  const double n = static_cast<double>(state.iterations());
  auto ms = [n](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / n; };
  state.counters["skin_ms"] = ms(skin);
  state.counters["decoders_ms"] = ms(alone);
  state.counters["ratio"] = static_cast<double>(skin.count()) / static_cast<double>(alone.count());
  state.counters["dropping_ms"] = ms(dropping);
  state.counters["ratio_dropping"] =
      static_cast<double>(skin.count()) / static_cast<double>(dropping.count());
  state.counters["areas_ms"] = ms(areas);
  state.counters["ratio_areas"] =
      static_cast<double>(skin.count()) / static_cast<double>((skin - areas).count());
}
BENCHMARK(SkinPictures)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
