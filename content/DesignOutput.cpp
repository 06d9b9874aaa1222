/*
 * Turns a design into files. BuildPuzzles proves the base and encodes one puzzle file per puzzle.
 * WriteDesign writes those files into the puzzles folder, then one skin folder per bundled look,
 * named after the look and the base number. SkinFolderNames yields those same names. Folders are
 * created as needed, and a failed write raises runtime_error naming the file.
 */
#include "content/DesignOutput.h"

#include "content/ColourRules.h"
#include "content/DesignGeometry.h"
#include "content/PuzzleFile.h"
#include "content/SkinPainter.h"
#include "model/GameFolders.h"
#include "platform/gdi/BmpFile.h"
#include "platform/gdi/JpegFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// Shading pictures are smooth; at this quality the compression leaves no visible blocks.
constexpr int PictQuality = 92;

std::string TwoDigits(int i) {
  // %02d pads to at least two digits: rank 3 gives "03", while wider numbers print in full.
  char buf[12]; // room for any int
  std::snprintf(buf, sizeof buf, "%02d", i);
  return buf;
}

} // namespace

std::string PuzzleFileName(const TDesign& design, const TPuzzleDesign& puzzle) {
  std::string name = design.Base.Name + "-" + puzzle.Name + ".KYP";
  // A rank of 0 leaves no prefix. Base Twins, puzzle Easy and rank 1 give "01-Twins-Easy.KYP".
  return puzzle.Rank ? TwoDigits(puzzle.Rank) + "-" + name : name;
}

void WriteFileBytes(const std::string& fileName, const void* data, std::size_t size) {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // The stream is checked after writing, so a failed open and a failed write both raise.
  if (!out) throw std::runtime_error("cannot write " + fileName);
}

// The folder name must end with a separator, because file names are appended to it directly. Frame
// k writes Pict, Alfa and Beta pictures, numbered with two digits.
void WriteSkinFolder(const TSkinPainter& painter, int frameCount, const std::string& folder) {
  std::filesystem::create_directories(folder);
  std::string text = painter.Description();
  WriteFileBytes(folder + "Skin.txt", text.data(), text.size());
  for (int k = 0; k < frameCount; ++k) {
    TFramePictures f = painter.PaintFrame(k);
    std::string nn = TwoDigits(k);
    SaveJpegFile(f.Pict, folder + "Pict" + nn + ".jpg", PictQuality);
    SaveBmpFile(f.Alfa, folder + "Alfa" + nn + ".bmp");
    SaveBmpFile(f.Beta, folder + "Beta" + nn + ".bmp");
  }
}

std::vector<TBuiltPuzzle> BuildPuzzles(const TDesign& design) {
  TBaseGeometry base = BuildBase(design);
  std::vector<TBuiltPuzzle> built;
  for (const TPuzzleDesign& puzzle : design.Puzzles)
    built.push_back(
        {PuzzleFileName(design, puzzle), EncodePuzzleFile(base, PaintColours(puzzle, base, design.Source))});
  return built;
}

std::vector<std::string> SkinFolderNames(const TDesign& design) {
  std::vector<std::string> names;
  for (const TSkinLook& look : BundledLooks())
    names.push_back(look.Name + "." + std::to_string(design.Base.BaseNumber));
  return names;
}

std::vector<TBuiltPuzzle> WriteDesign(const TDesign& design, const std::string& folder) {
  // Every puzzle is built first, so a faulty base or colour line raises before any folder or file
  // is written.
  std::vector<TBuiltPuzzle> puzzles = BuildPuzzles(design);
  std::filesystem::create_directories(folder + PuzzlesFolder);
  for (const TBuiltPuzzle& puzzle : puzzles)
    WriteFileBytes(folder + PuzzlesFolder + puzzle.FileName, puzzle.Bytes.data(), puzzle.Bytes.size());
  for (const TSkinLook& look : BundledLooks())
    WriteSkinFolder(TSkinPainter(design.Base, look), look.FrameCount,
                    folder + SkinsFolder + look.Name + "." + std::to_string(design.Base.BaseNumber) + "/");
  return puzzles;
}
