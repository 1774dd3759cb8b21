/*
 * Takes the rows and columns from the picture count, then shares the area left after the gaps
 * among them as equal cells. Cell edges and the fitted picture size follow from that layout.
 */
#include "browser/FolderGridLayout.h"

#include <algorithm>

#include "core/VbMath.h"

FolderGridLayout subCalcGridSize(int pintCount) {
  const int n = std::clamp(pintCount, 1, kFolderGridMaxCells);
  FolderGridLayout layout;
  int rows = 1;
  while ((rows + 1) * (rows + 1) <= n) ++rows;
  layout.rows = rows;
  // For 10 pictures the loop stops at 3 rows (16 > 10), giving ceil(10 / 3) = 4 columns. For 9
  // pictures it gives 3 rows and 3 columns, then the square rule adds a fourth column.
  layout.cols = (n + rows - 1) / rows;
  // A square page of nine or more would fill the screen's width less than its height.
  if (rows * rows == n && n >= 9) ++layout.cols;
  return layout;
}

FolderGridLayout subCalcCellSize(int pintWidth, int pintHeight, int pintCount) {
  FolderGridLayout layout = subCalcGridSize(pintCount);
  const double w = static_cast<double>(pintWidth - kFolderGridGap * (layout.cols + 1)) / layout.cols;
  const double h = static_cast<double>(pintHeight - kFolderGridGap * layout.rows - kFolderGridTopGap) / layout.rows;
  layout.cellW = static_cast<int>(roundHalfEven(w));
  layout.cellH = static_cast<int>(roundHalfEven(h));
  return layout;
}

int fctGetCellLeft(const FolderGridLayout& layout, int column) {
  // Column 1 starts at 100 twips and column 2 at 200 plus one cell width: each column adds one gap
  // and one cell.
  return kFolderGridGap * column + (column - 1) * layout.cellW;
}

int fctGetCellTop(const FolderGridLayout& layout, int row) {
  return kFolderGridTopGap + (row - 1) * (layout.cellH + kFolderGridGap);
}

FittedSize fitIntoCell(double cellW, double cellH, double w, double h) {
  // A zero or negative length on either side gives a 0 x 0 size.
  if (w <= 0 || h <= 0 || cellW <= 0 || cellH <= 0) return {};
  if (cellW / cellH > w / h) return {cellH / h * w, cellH};
  return {cellW, cellW / w * h};
}
