// Region strings: any text is built on a fixed window with two named shapes, one of them a macro that
// builds another string, so references, blocks, "T" placement and every error path are reached.

#include "platform/rtl/Exceptions.h"
#include "shaped/RegionBuild.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace {

class TFixedShape : public TExternalShape {
public:
  std::optional<TRegion> GetRegionCopy() override { return TRegion::Ellipse({0, 0, 40, 30}); }
};

class TMacroShape : public TExternalShape {
public:
  TMacroShape(TRegionBuilder*& builder, std::string text) : FBuilder(builder), FText(std::move(text)) {}
  std::optional<TRegion> GetRegionCopy() override { return FBuilder->BuildRegion(FText, "MACRO"); }

private:
  TRegionBuilder*& FBuilder;
  std::string FText;
};

class TFuzzEnvironment : public TRegionEnvironment {
public:
  explicit TFuzzEnvironment(std::string macroText) : FMacro(FBuilder, std::move(macroText)) {}
  int32_t WindowMeasure(char letter) const override { return letter == 'W' ? 800 : letter == 'H' ? 600 : 4; }
  TExternalShape* FindExternalRegion(const std::string& upperName) override {
    if (upperName == "SHAPE") return &FShape;
    if (upperName == "MACRO") return &FMacro;
    return nullptr;
  }
  void ShowNotFound(const std::string&) override {}
  TRegionBuilder* FBuilder = nullptr;

private:
  TFixedShape FShape;
  TMacroShape FMacro;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The text up to the first NUL is the macro's string, the rest the string built.
  const std::string all(reinterpret_cast<const char*>(data), size);
  const std::size_t split = all.find('\0');
  const std::string macro = split == std::string::npos ? std::string() : all.substr(0, split);
  const std::string text = split == std::string::npos ? all : all.substr(split + 1);

  TFuzzEnvironment environment(macro);
  TRegionBuilder builder(environment);
  environment.FBuilder = &builder;
  try {
    std::optional<TRegion> region = builder.BuildRegion(text, "FORMREGION1");
    if (region) (void)region->Rects();
  } catch (const Exception&) {
  }
  if (!builder.BuildingNames().empty())
    __builtin_trap(); // every build, failed or not, must clean up its names
  return 0;
}
