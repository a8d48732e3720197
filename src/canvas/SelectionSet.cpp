// The set of selected elements.
#include "SelectionSet.h"

#include <algorithm>

namespace zuviver {

namespace {

// Kind codes 1..7 fit the eight flag vectors; index 0 is never an element.
bool usable(ElementRef e) {
  return e.kind > 0 && e.kind < 8 && e.index >= 1;
}

}  // namespace

bool SelectionSet::contains(ElementRef e) const {
  if (!usable(e)) return false;
  const std::vector<bool>& flags = in_[e.kind];
  // An index beyond the flags was never added.
  return static_cast<size_t>(e.index) < flags.size() && flags[e.index];
}

bool SelectionSet::add(ElementRef e) {
  if (!usable(e) || contains(e)) return false;
  std::vector<bool>& flags = in_[e.kind];
  // Flags grow on demand: index 5 makes the vector size 6.
  if (flags.size() <= static_cast<size_t>(e.index)) flags.resize(static_cast<size_t>(e.index) + 1);
  flags[e.index] = true;
  items_.push_back(e);
  return true;
}

bool SelectionSet::remove(ElementRef e) {
  if (!contains(e)) return false;
  in_[e.kind][e.index] = false;
  // contains was true, so find always succeeds; erase keeps the picking order.
  items_.erase(std::find(items_.begin(), items_.end(), e));
  return true;
}

void SelectionSet::clear() {
  // The flag vectors are emptied, not shrunk to a size.
  for (std::vector<bool>& flags : in_) flags.clear();
  items_.clear();
}

}  // namespace zuviver
