#pragma once
// Collects the horizontal spans of a shape row by row, top to bottom, and hands them over as the
// rectangles of a region. Consecutive rows with the same spans become one rectangle, so a shape with
// long straight sides costs few rectangles. Internal to the graphics layer.

#include "platform/gdi/Region.h"

#include <vector>

class TSpanBuilder {
public:
  // Starts row y; rows must come in increasing order.
  void BeginRow(int y);
  // Adds the span [left, right) to the current row; spans of a row may come in any order and overlap.
  void AddSpan(int left, int right);
  // Finishes the last row and makes the region.
  TRegion Finish();

private:
  void EndRow();
  void Flush();

  std::vector<TRect> FRects;
  std::vector<std::pair<int, int>> FRow;    // spans of the row being built
  std::vector<std::pair<int, int>> FBand;   // merged spans of the band being extended
  std::vector<std::pair<int, int>> FMerged; // working space of EndRow, kept to spare allocations
  int FRowY = 0;
  int FBandTop = 0;
  int FBandBottom = 0;
  bool FInRow = false;
};
