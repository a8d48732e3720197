#include "Language.h"

#include <atomic>

namespace zuviver {

namespace {
// Set once at the start, before any other thread runs; atomic all the same, since the preview's
// typesetting may build messages on a thread of its own.
std::atomic<bool>& english() {
  static std::atomic<bool> value{false};
  return value;
}
}  // namespace

void setEnglishMessages(bool on) {
  english().store(on, std::memory_order_relaxed);
}

bool englishMessages() {
  return english().load(std::memory_order_relaxed);
}

}  // namespace zuviver
