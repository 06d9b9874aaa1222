#pragma once
// Draws a puzzle with a skin the way the game does, into a pair of plain pictures: layout, turns applied to
// the colours, a full redraw and, when asked, one animation frame drawn as a turn draws it. kytool's
// render command and the composition fuzzer share it, so the fuzzer reaches exactly what makers see.

#include "platform/gdi/Bitmap.h"
#include "puzzle/kyPuzzle.h"

#include <optional>
#include <string>
#include <vector>

class TSkin;

struct TRenderFrame {
  int Circle;
  int Frame;
  int SlotTable;
};

struct TRendering {
  TBitmap Picture;            // the visible picture
  std::string RegionFragment; // the puzzle's outline fragment
};

// Reads the skin in skinFolder (ending in "/") for the loaded puzzle's base, with its pictures, attaches
// it and lays the puzzle out, as the game does when it shows a puzzle. The puzzle refers to the skin
// until it is given another.
void LayOutWithSkin(TPuzzle& puzzle, TSkin& skin, const std::string& skinFolder);

// skinFolder ends in "/". With marks, every piece carries the mark of its colour (kyPieceMarks.h).
TRendering RenderPuzzle(const std::string& puzzleFile, const std::string& skinFolder,
                        const std::vector<TTurn>& turns, const std::optional<TRenderFrame>& frame,
                        bool marks = false);
