// Skin descriptions: the first byte is the base's slot count, the rest the text of "Skin.txt".

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TextFile.h"
#include "skins/kySkin.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  TBase base;
  // The first byte sets the slot count, so every count from 0 to 255 can be tried.
  base.SlotCount = data[0];
  TSkin skin;
  skin.SetBase(base);
  TTextFile text = TTextFile::FromText(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  try {
    skin.ReadText(text);
  } catch (const Exception&) {
    // A text that was refused must leave the skin not valid, or the run stops.
    if (skin.Valid()) __builtin_trap();
    return 0;
  }
  // These positions sit at the ends and the middle of the signed byte range; only integer overflow
  // is caught here.
  for (int u : {-128, -1, 0, 1, 127}) {
    for (int v : {-128, 0, 127}) {
      try {
        (void)skin.CirclePosition(u, v);
      } catch (const EIntOverflow&) {
      }
    }
  }
  // Every label from 0 to 255 is looked up, with 0 as the first argument for even labels and 1 for
  // odd ones.
  for (int label = 0; label < 256; ++label)
    (void)skin.SlotOf(label & 1, static_cast<uint8_t>(label));
  return 0;
}
