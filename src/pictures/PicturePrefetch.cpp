#include "pictures/PicturePrefetch.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "pictures/FileIdentity.h"
#include "pictures/PictureLoader.h"

namespace {

// Looked up without opening the file: a named pipe given as the picture must not block.
FileIdentity identityOf(const QString& path) { return FileIdentity::ofPath(path); }

struct Job {
  QString path;
  PicturePrefetch::Box box;
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::optional<Picture> picture;
  FileIdentity identity;
};

std::mutex current_mutex;
std::shared_ptr<Job> current;
// Decodes given up for another box or file while they ran: waited for only at the end.
std::vector<std::shared_ptr<Job>> retired;

void waitFor(const std::shared_ptr<Job>& job) {
  std::unique_lock lock(job->mutex);
  job->finished.wait(lock, [&] { return job->done; });
}

}  // namespace

namespace PicturePrefetch {

void discard();

void start(const QString& path, const Box& box, std::function<QSize(QSize natural)> shownSize) {
  auto job = std::make_shared<Job>();
  job->path = path;
  job->box = box;
  {
    const std::lock_guard lock(current_mutex);
    // The same decode asked for again (begun before the window knew its screen) goes on.
    if (current && current->path == path && current->box == box) return;
    if (current) retired.push_back(std::move(current));
    current = job;
  }
  std::thread([job, shownSize = std::move(shownSize)] {
    std::optional<Picture> picture;
    FileIdentity identity;
    try {
      // The identity before and after: a file rewritten while it was read is not kept.
      identity = identityOf(job->path);
      picture = PictureLoader::loadPictureForSize(job->path, shownSize);
      if (!identity.known || !(identityOf(job->path) == identity)) picture.reset();
    } catch (...) {
      picture.reset();
    }
    const std::lock_guard lock(job->mutex);
    job->picture = std::move(picture);
    job->identity = identity;
    job->done = true;
    job->finished.notify_all();
  }).detach();
}

std::optional<Picture> take(const QString& path, const Box& box) {
  std::shared_ptr<Job> job;
  {
    const std::lock_guard lock(current_mutex);
    job.swap(current);
  }
  if (!job) return std::nullopt;
  std::unique_lock lock(job->mutex);
  job->finished.wait(lock, [&] { return job->done; });
  if (job->path != path || !(job->box == box) || !job->picture || !(identityOf(path) == job->identity))
    return std::nullopt;
  return std::move(job->picture);
}

void discard() {
  std::vector<std::shared_ptr<Job>> jobs;
  {
    const std::lock_guard lock(current_mutex);
    jobs.swap(retired);
    if (current) jobs.push_back(std::move(current));
  }
  // No decode outlives the start-up that asked for it (nor runs on into the program's end).
  for (const auto& job : jobs) waitFor(job);
}

}  // namespace PicturePrefetch
