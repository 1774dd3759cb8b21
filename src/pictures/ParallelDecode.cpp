#include "pictures/ParallelDecode.h"

#include <QThreadPool>
#include <memory>
#include <optional>

#include "core/AppError.h"
#include "pictures/DecodeBudget.h"
#include "pictures/PictureLoader.h"

ParallelDecode::~ParallelDecode() {
  for (auto& [key, result] : pending_)
    if (result.valid()) result.wait();
}

void ParallelDecode::start(int key, const QString& path, std::function<QSize(QSize)> shownSize) {
  auto promise = std::make_shared<std::promise<Picture>>();
  pending_[key] = promise->get_future();
  QThreadPool::globalInstance()->start([promise, path, shownSize = std::move(shownSize)] {
    try {
      qint64 bytes = 0;
      try {
        bytes = PictureLoader::decodeMemoryBytes(path, shownSize);
      } catch (...) {
        // The decode meets the same fault and reports it as its own.
      }
      const std::optional<DecodeBudget::Ticket> memory = DecodeBudget::shared().acquire(bytes);
      promise->set_value(PictureLoader::loadPictureForSize(path, shownSize));
    } catch (...) {
      // Every failure reaches the taker as the AppError it would have met decoding itself.
      promise->set_exception(std::make_exception_ptr(ErrorScope::currentAsAppError()));
    }
  });
}

Picture ParallelDecode::take(int key) {
  auto found = pending_.find(key);
  if (found == pending_.end()) return Picture();
  std::future<Picture> result = std::move(found->second);
  pending_.erase(found);
  return result.get();
}
