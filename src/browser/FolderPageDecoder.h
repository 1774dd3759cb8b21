#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/AppError.h"
#include "pictures/Picture.h"

class DecodeBudget;
class QThreadPool;

// Decodes the pictures of one folder grid page on worker threads, ahead of the page load
// and in the page's order, each at the size its cell shows it (a JPEG through the
// decoder's own downscaling), keeping the picture's own size beside it. The page load
// takes the results one by one in its own order; a stopped page drops what it did not
// take and the pictures not yet begun are never decoded. The decodes share a memory budget
// (DecodeBudget), so a page of large GIFs holds a bounded number of whole frames at once
// whatever the number of cores.
class FolderPageDecoder {
 public:
  struct Result {
    Picture picture;
    std::optional<AppError> error;
  };

  // paths: one per cell, empty where the cell gets no picture. The cells measure
  // cellW x cellH twips on a screen of that device pixel ratio.
  FolderPageDecoder(const QStringList& paths, int cellW, int cellH, qreal devicePixelRatio, QThreadPool* pool = nullptr,
                    DecodeBudget* budget = nullptr);
  // Cancels what has not begun; work under way finishes on its own and is dropped.
  ~FolderPageDecoder();
  FolderPageDecoder(const FolderPageDecoder&) = delete;
  FolderPageDecoder& operator=(const FolderPageDecoder&) = delete;

  // The result of cell i, waiting for it when it is still being decoded. Each once.
  Result take(int i);

  // The pool the grid decodes on: one thread a core.
  static QThreadPool* pool();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

// The size in device pixels at which a picture of natural pixels fills a cell of
// cellW x cellH twips as the grid fits it.
QSize cellDecodeSize(QSize natural, int cellW, int cellH, qreal devicePixelRatio);
