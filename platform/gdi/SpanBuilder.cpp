/*
 * Builds region rectangles band by band. Each finished row is sorted and merged, then either
 * stretches the open band one row down or flushes that band as rectangles and opens a new one.
 */
#include "platform/gdi/SpanBuilder.h"

#include <algorithm>

void TSpanBuilder::BeginRow(int y) {
  if (FInRow) EndRow();
  FRowY = y;
  FInRow = true;
}

void TSpanBuilder::AddSpan(int left, int right) {
  if (left < right) FRow.emplace_back(left, right);
}

void TSpanBuilder::EndRow() {
  FInRow = false;
  std::sort(FRow.begin(), FRow.end());
  // Merge overlapping and touching spans so that equal rows compare equal.
  std::vector<std::pair<int, int>>& merged = FMerged;
  merged.clear();
  for (const auto& span : FRow) {
    if (!merged.empty() && span.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, span.second);
    else
      merged.push_back(span);
  }
  FRow.clear();
  // With spans {(2,5)} on rows 3 and 4, the result is one band from 3 to 5. If row 5 is skipped,
  // FBandBottom stays 5, so row 6 flushes and starts a new band.
  if (!FBand.empty() && FBandBottom == FRowY && merged == FBand) {
    FBandBottom = FRowY + 1;
    return;
  }
  Flush();
  std::swap(FBand, merged);
  FBandTop = FRowY;
  FBandBottom = FRowY + 1;
}

void TSpanBuilder::Flush() {
  for (const auto& span : FBand)
    FRects.push_back({span.first, FBandTop, span.second, FBandBottom});
  FBand.clear();
}

TRegion TSpanBuilder::Finish() {
  if (FInRow) EndRow();
  Flush();
  return TRegion::FromRects(FRects);
}
