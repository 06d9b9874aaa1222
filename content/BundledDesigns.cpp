/*
 * Turns the bundled design texts into designs, bases and finished puzzles. Each call reads every
 * text afresh, so BundledBases and BundledPuzzles each read them all again. A design whose base or
 * colours do not fit raises EDesign from BuildBase or PaintColours.
 */
#include "content/BundledDesigns.h"

#include "content/ColourRules.h"
#include "content/DesignGeometry.h"
#include "content/DesignOutput.h"
#include "content/DesignReader.h"

std::vector<TDesign> BundledDesigns() {
  std::vector<TDesign> designs;
  for (const TDesignText& text : BundledDesignTexts())
    designs.push_back(ReadDesign(text.Text, std::string("content/designs/") + text.FileName));
  return designs;
}

std::vector<TBaseDesign> BundledBases() {
  std::vector<TBaseDesign> bases;
  for (const TDesign& design : BundledDesigns())
    bases.push_back(design.Base);
  return bases;
}

std::vector<TBundledPuzzle> BundledPuzzles() {
  std::vector<TBundledPuzzle> puzzles;
  for (const TDesign& design : BundledDesigns()) {
    // Built once per design and shared by the colour tables of all its puzzles.
    TBaseGeometry base = BuildBase(design);
    for (const TPuzzleDesign& puzzle : design.Puzzles)
      puzzles.push_back(
          {PuzzleFileName(design, puzzle), design.Base, PaintColours(puzzle, base, design.Source)});
  }
  return puzzles;
}
