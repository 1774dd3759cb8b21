/*
 * Queues one pool job per non-empty path. Each job asks the shared budget for memory, decodes,
 * stores its result in its cell's slot under the mutex, and wakes any waiter. take blocks on the
 * condition until its slot is done and hands the result out once. The destructor sets the cancel
 * flag, which both stops jobs not yet started and ends waits for memory.
 */
#include "browser/FolderPageDecoder.h"

#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "browser/FolderGridLayout.h"
#include "core/Twips.h"
#include "pictures/DecodeBudget.h"
#include "pictures/PictureLoader.h"

struct FolderPageDecoder::Shared {
  struct Slot {
    bool done = false;
    bool taken = false;
    Result result;
  };
  std::mutex mutex;
  std::condition_variable ready;
  std::vector<Slot> cells;
  std::atomic<bool> cancelled{false};
  DecodeBudget* budget = nullptr;
};

namespace {
// The estimate is the byte count the job asks the budget for, so a failing estimate asks for
// nothing rather than ending the job.
qint64 decodeMemoryBytes(const QString& path, const std::function<QSize(QSize)>& shownSize) {
  try {
    return PictureLoader::decodeMemoryBytes(path, shownSize);
  } catch (...) {
    return 0;  // the decode meets the same fault and reports it as its own
  }
}
}  // namespace

QSize cellDecodeSize(QSize natural, int cellW, int cellH, qreal devicePixelRatio) {
  // A picture with no natural size gives an empty size.
  if (natural.isEmpty()) return {};
  const FittedSize fitted = fitIntoCell(cellW, cellH, pixelsToTwips(natural.width()), pixelsToTwips(natural.height()));
  const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  // Rounding up, then the floor of 1, keeps the decode at least as large as the fitted cell area
  // and never zero-sized.
  const int w = static_cast<int>(std::ceil(twipsToPixelsExact(fitted.width) * ratio));
  const int h = static_cast<int>(std::ceil(twipsToPixelsExact(fitted.height) * ratio));
  return QSize(qMax(1, w), qMax(1, h));
}

QThreadPool* FolderPageDecoder::pool() {
  // A function-local static is built once, even when first called from several threads.
  static QThreadPool* grid = [] {
    auto* p = new QThreadPool();  // lives as long as the program; its threads end idle
    p->setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
    // Idle workers end after 5000 ms.
    p->setExpiryTimeout(5000);
    return p;
  }();
  return grid;
}

FolderPageDecoder::FolderPageDecoder(const QStringList& paths, int cellW, int cellH, qreal devicePixelRatio,
                                     QThreadPool* pool, DecodeBudget* budget)
    : shared_(std::make_shared<Shared>()) {
  shared_->cells.resize(paths.size());
  shared_->budget = budget ? budget : &DecodeBudget::shared();
  QThreadPool* workers = pool ? pool : FolderPageDecoder::pool();
  for (int i = 0; i < paths.size(); ++i) {
    const QString path = paths.at(i);
    if (path.isEmpty()) {
      // An empty path's slot is done at once with an empty Result, so take returns at once with no
      // picture and no error.
      shared_->cells[i].done = true;
      continue;
    }
    // Each job holds the shared state, so a page stopped and gone leaves nothing dangling.
    workers->start([shared = shared_, i, path, cellW, cellH, devicePixelRatio] {
      Result result;
      const auto shownSize = [&](QSize natural) { return cellDecodeSize(natural, cellW, cellH, devicePixelRatio); };
      // A job cancelled before it starts skips the budget and the decode, but still marks its slot
      // done so a waiting take wakes up.
      if (!shared->cancelled.load()) {
        try {
          std::optional<DecodeBudget::Ticket> memory =
              shared->budget->acquire(decodeMemoryBytes(path, shownSize), &shared->cancelled);
          // Without a ticket the picture stays empty and no error is set.
          if (memory) result.picture = PictureLoader::loadPictureForSize(path, shownSize);
        } catch (...) {
          // Any exception is stored as the cell's error instead of leaving the pool thread.
          result.error = ErrorScope::currentAsAppError();
        }
      }
      {
        const std::lock_guard lock(shared->mutex);
        shared->cells[i].result = std::move(result);
        shared->cells[i].done = true;
      }
      // All slots share one condition variable, so every waiter is woken and each rechecks its own
      // slot.
      shared->ready.notify_all();
    });
  }
}

FolderPageDecoder::~FolderPageDecoder() {
  shared_->cancelled.store(true);
  // Decodes waiting for memory give up now.
  shared_->budget->wakeWaiters();
  // Results already decoded but never taken are let go now, not when the last job ends.
  const std::lock_guard lock(shared_->mutex);
  // Under the lock, no job or take touches a slot while it is cleared.
  for (Shared::Slot& slot : shared_->cells)
    if (slot.done) slot.result = {};
}

FolderPageDecoder::Result FolderPageDecoder::take(int i) {
  std::unique_lock lock(shared_->mutex);
  // An index outside the page returns an empty Result without waiting.
  if (i < 0 || i >= static_cast<int>(shared_->cells.size())) return {};
  Shared::Slot& slot = shared_->cells[i];
  shared_->ready.wait(lock, [&] { return slot.done; });
  // A second take of the same cell returns an empty Result.
  if (slot.taken) return {};
  slot.taken = true;
  return std::move(slot.result);
}
