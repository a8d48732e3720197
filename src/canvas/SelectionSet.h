// The elements selected together: (kind, index) pairs in the order they were picked, with a
// quick test of whether one of them is in.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace zuviver {

// One element of the figure: its kind code and its index in its table.
struct ElementRef {
  int16_t kind = 0;
  int16_t index = 0;

  bool operator==(const ElementRef&) const = default;
  // Kind first, then index: the order the conversion writes the elements in.
  auto operator<=>(const ElementRef&) const = default;
};

class SelectionSet {
 public:
  bool empty() const { return items_.empty(); }
  int size() const { return static_cast<int>(items_.size()); }
  const std::vector<ElementRef>& items() const { return items_; }

  bool contains(ElementRef e) const;
  // Adds e unless it is in already; true when it was added.
  bool add(ElementRef e);
  // Takes e out; true when it was in.
  bool remove(ElementRef e);
  void clear();

 private:
  // Per kind code, a flag for each index.
  std::array<std::vector<bool>, 8> in_;
  std::vector<ElementRef> items_;
};

}  // namespace zuviver
