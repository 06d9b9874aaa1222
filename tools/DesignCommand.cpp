// kytool design DESIGN.TXT OUTFOLDER: builds the puzzles of a design into OUTFOLDER/Puzzles/ and a skin
// folder for each of the game's looks into OUTFOLDER/Skins/, then checks every puzzle against its
// skins as `kytool check` does. A design that cannot work is refused, naming the line, before anything
// is written. docs/design-format.md describes the file.

#include "content/DesignOutput.h"
#include "content/DesignReader.h"
#include "model/GameFolders.h"
#include "platform/rtl/Files.h"
#include "puzzle/kyPuzzle.h"
#include "tools/Checks.h"
#include "tools/Command.h"

#include <fstream>
#include <ostream>
#include <sstream>

namespace {

int RunDesign(const TArguments& arguments, std::ostream& out);

const TCommand Design{"design", "DESIGN.TXT OUTFOLDER",
                      "builds the puzzles and skins of a design file and checks them", RunDesign};
const TCommandRegistrar Registrar{Design};

// No design is anywhere near this long; a longer file is not one.
constexpr std::streamoff MaxDesignBytes = 1 << 20;

std::string ReadDesignText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in || !IsRegularFile(file)) throw Exception("Cannot open file " + file);
  in.seekg(0, std::ios::end);
  if (in.tellg() > MaxDesignBytes) throw Exception(file + " is too long for a design");
  in.seekg(0);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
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
    if (report.Problems() == before) out << file << ": agrees with " << skins.size() << " skin(s)\n";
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
