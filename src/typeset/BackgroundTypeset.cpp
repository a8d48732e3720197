// Each run on a thread of its own, its result handed back through the event loop; a stopped run
// ends within a few milliseconds, as the engine is killed, and its thread is joined then.
#include "BackgroundTypeset.h"

#include <QMetaObject>

namespace zuviver {

BackgroundTypeset::BackgroundTypeset(QObject* parent) : QObject(parent) {}

BackgroundTypeset::~BackgroundTypeset() {
  for (const auto& job : jobs_) job->cancel = true;
  for (const auto& job : jobs_) job->thread.join();
}

void BackgroundTypeset::start(const TypesetSource& source, const TexPrograms& programs,
                              double timeoutSeconds, Done done) {
  cancel();
  auto job = std::make_unique<Job>();
  job->source = source;
  job->done = std::move(done);
  Job* raw = job.get();
  TypesetRequest request;
  request.picture = source.picture;
  request.engine = source.engine;
  request.programs = programs;
  request.timeoutSeconds = timeoutSeconds;
  request.cancel = &raw->cancel;
  jobs_.push_back(std::move(job));
  current_ = raw;
  raw->thread = std::thread([this, raw, request = std::move(request)] {
    TypesetResult result = typesetPicture(request);
    QMetaObject::invokeMethod(
        this, [this, raw, result = std::move(result)] { finished(raw, result); },
        Qt::QueuedConnection);
  });
}

void BackgroundTypeset::cancel() {
  if (!current_) return;
  current_->cancel = true;
  current_ = nullptr;
}

const TypesetSource* BackgroundTypeset::running() const {
  return current_ ? &current_->source : nullptr;
}

void BackgroundTypeset::finished(Job* job, const TypesetResult& result) {
  job->thread.join();
  const bool current = job == current_;
  if (current) current_ = nullptr;
  Done done = std::move(job->done);
  const TypesetSource source = std::move(job->source);
  jobs_.remove_if([job](const std::unique_ptr<Job>& j) { return j.get() == job; });
  if (current && done) done(source, result);
}

}  // namespace zuviver
