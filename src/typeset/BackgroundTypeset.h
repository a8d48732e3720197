// Typesetting off the window's thread: one run at a time counts, a newer one stops the older.
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <thread>

#include "TypesetChain.h"

namespace zuviver {

// What a figure typesets from: its picture and the engine that reads it.
struct TypesetSource {
  std::string picture;
  TexEngine engine = TexEngine::PlatexSjis;
  bool operator==(const TypesetSource&) const = default;
};

class BackgroundTypeset : public QObject {
 public:
  using Done = std::function<void(const TypesetSource&, const TypesetResult&)>;

  explicit BackgroundTypeset(QObject* parent = nullptr);
  // Stops every run and waits for it; no done is called after.
  ~BackgroundTypeset() override;

  // Starts typesetting source, stopping the run still going. done comes on this object's thread
  // with the result, unless a newer start or a cancel came first.
  void start(const TypesetSource& source, const TexPrograms& programs, double timeoutSeconds,
             Done done);
  // Stops the current run; its done never comes.
  void cancel();
  // The source being typeset; null when none is.
  const TypesetSource* running() const;

 private:
  struct Job {
    TypesetSource source;
    std::atomic<bool> cancel{false};
    std::thread thread;
    Done done;
  };
  void finished(Job* job, const TypesetResult& result);

  // The current run last, if any; older ones still stopping before it.
  std::list<std::unique_ptr<Job>> jobs_;
  Job* current_ = nullptr;
};

}  // namespace zuviver
