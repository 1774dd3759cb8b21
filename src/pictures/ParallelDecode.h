#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <future>
#include <map>

#include "pictures/Picture.h"

// Pictures decoded on the shared thread pool while the caller goes on, each taken back by
// its key when the caller needs it, in whatever order the caller chooses. Whatever is
// still decoding when the set goes is waited for, so no decode outlives its caller. The
// decodes share the page decoders' memory budget (DecodeBudget::shared()).
class ParallelDecode {
 public:
  ParallelDecode() = default;
  ParallelDecode(const ParallelDecode&) = delete;
  ParallelDecode& operator=(const ParallelDecode&) = delete;
  ~ParallelDecode();

  // Starts decoding the file at the size shownSize gives for its natural size (see
  // PictureLoader::loadPictureForSize). shownSize runs on a worker thread.
  void start(int key, const QString& path, std::function<QSize(QSize natural)> shownSize);
  // Waits for the picture of that key; throws its AppError when it could not be read.
  Picture take(int key);

 private:
  std::map<int, std::future<Picture>> pending_;
};
