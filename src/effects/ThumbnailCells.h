#pragma once

#include <functional>

#include "pictures/Picture.h"

// What the effects need of the thumbnail page: the cell that carries the selection frame,
// its picture, and writing a changed picture back into it. The thumbnail page installs
// these; without it there is no selected cell.
namespace ThumbnailCells {

struct Access {
  // The selected cell 0 to 8 (GetSelectedIm), or -1 when the page is not there.
  std::function<int()> selectedCell = [] { return -1; };
  std::function<Picture(int cell)> cellPicture = [](int) { return Picture(); };
  // Fits the picture into the cell.
  std::function<void(int cell, const Picture& picture)> setCellPicture = [](int, const Picture&) {};
  // The cell's file-size label after a resize.
  std::function<void(int cell, const QString& text)> setCellFileSize = [](int, const QString&) {};
};

Access& access();
void reset();

}  // namespace ThumbnailCells
