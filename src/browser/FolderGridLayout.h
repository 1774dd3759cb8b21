#pragma once

// The folder grid's geometry for a page of n pictures (1 to 56): equal cells over the
// screen-wide picture area, never more rows than columns, 100 twips between cells and
// before the first column, 120 twips above the first row. Lengths in twips from the
// picture area's top left corner. Whole ints rather than 16-bit twips, so screens beyond
// about 2184 pixels still lay out.
struct FolderGridLayout {
  int rows = 0;
  int cols = 0;
  int cellW = 0;
  int cellH = 0;
};

inline constexpr int kFolderGridMaxCells = 56;
inline constexpr int kFolderGridGap = 100;
inline constexpr int kFolderGridTopGap = 120;

// Rows and columns: rows = the whole square root of n, columns = n / rows rounded up, one
// column more for a square of 9 or more. Counts outside 1 to 56 are taken as the nearest.
FolderGridLayout subCalcGridSize(int pintCount);

// Rows, columns and the cell size for a picture area of width x height twips; each cell
// length is rounded to the nearest twip, halves to the even one.
FolderGridLayout subCalcCellSize(int pintWidth, int pintHeight, int pintCount);

// The cell's left edge for its column (from 1) and its top edge for its row (from 1).
int fctGetCellLeft(const FolderGridLayout& layout, int column);
int fctGetCellTop(const FolderGridLayout& layout, int row);

// A picture of w x h fitted into a cell without centring: the cell's height when the
// cell is wider than the picture's proportions, else the cell's width. Small pictures
// are enlarged too.
struct FittedSize {
  double width = 0;
  double height = 0;
};
FittedSize fitIntoCell(double cellW, double cellH, double w, double h);
