// kytool design DESIGN.TXT OUTFOLDER: builds the puzzles of a design into OUTFOLDER/Puzzles/ and a skin
// folder for each of the game's looks into OUTFOLDER/Skins/, then checks every puzzle against its
// skins as `kytool check` does. A design that cannot work is refused, naming the line, before anything
// is written. docs/design-format.md describes the file.

#include "content/DesignOutput.h"
#include "content/DesignReader.h"
#include "model/GameFolders.h"
#include "platform/rtl/ReadOnlyFile.h"
#include "puzzle/kyPuzzle.h"
#include "tools/Checks.h"
#include "tools/Command.h"

#include <cstdint>
#include <ostream>

namespace {

int RunDesign(const TArguments& arguments, std::ostream& out);

const TCommand Design{"design", "DESIGN.TXT OUTFOLDER",
                      "builds the puzzles and skins of a design file and checks them", RunDesign};
const TCommandRegistrar Registrar{Design};

// No design is anywhere near this long; a longer file is not one.
constexpr uint64_t MaxDesignBytes = 1 << 20;

// Read as the game reads its data files, so a name that stands for a pipe or a device is refused at
// once instead of holding kytool up.
std::string ReadDesignText(const std::string& file) {
  try {
    const TReadOnlyFile in(file);
    if (in.Size() > MaxDesignBytes) throw Exception("too long for a design");
    const std::vector<uint8_t> bytes = in.ReadAll();
    return {bytes.begin(), bytes.end()};
  } catch (const Exception& e) {
    throw Exception(file + ": " + e.Message());
  }
}

int CheckBuilt(const TDesign& design, const std::vector<TBuiltPuzzle>& puzzles, const std::string& folder,
               std::ostream& out) {
  TCheckReport report(out);
  for (const TBuiltPuzzle& built : puzzles) {
    const std::string file = folder + PuzzlesFolder + built.FileName;
    TPuzzle puzzle;
    puzzle.LoadFromFile(file);
    const int before = report.Problems();
    CheckPuzzle(puzzle, file, report);
    const std::vector<std::string> skins = SkinFolderNames(design);
    if (report.Problems() == before)
      for (const std::string& skin : skins)
        CheckSkin(puzzle, folder + SkinsFolder + skin + "/", report);
    if (report.Problems() == before) out << file << ": agrees with " << Counted(skins.size(), "skin") << "\n";
  }
  return report.Problems() ? 1 : 0;
}

int RunDesign(const TArguments& arguments, std::ostream& out) {
  if (arguments.size() != 2 || arguments[0].starts_with("--") || arguments[1].starts_with("--"))
    throw EUsage(Design);
  const TDesign design = ReadDesign(ReadDesignText(arguments[0]), arguments[0]);
  const std::string folder = WithTrailingSlash(arguments[1]);
  return CheckBuilt(design, WriteDesign(design, folder), folder, out);
}

} // namespace
