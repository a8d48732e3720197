// A control array: member 0 is the template, members loaded later copy it and start hidden.
#pragma once

#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <vector>

#include "Controls.h"

namespace zuviver {

template <class T>
class ControlArray {
 public:
  // Member 0 starts as template, hidden.
  explicit ControlArray(T templateMember = T()) {
    members_.push_back(std::make_unique<T>(templateMember));
    members_[0]->setVisible(false);
    members_[0]->attach(nullptr, &events, 0);
  }
  ~ControlArray() { attach(nullptr); }
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  // Handlers shared by every member.
  ControlEvents events;

  // Puts every member, present and future, on host (null takes them off).
  void attach(ControlHost* host) {
    if (ControlHost* old = this->host()) {
      for (auto& m : members_)
        if (m) old->controlRemoved(*m);
    }
    for (size_t n = 0; n < members_.size(); ++n) {
      if (!members_[n]) continue;
      members_[n]->attach(host, &events, static_cast<int16_t>(n));
      if (host) host->controlAdded(*members_[n]);
    }
  }

  // The host of every member; a host that goes away first takes itself off them.
  ControlHost* host() const { return members_[0]->host(); }

  // Creates member n as a hidden copy of member 0; n must not exist yet.
  void Load(int n) {
    // A programming error in every build: loading over a member would orphan it.
    if (n <= 0 || exists(n)) qFatal("ControlArray::Load(%d): member already loaded", n);
    if (static_cast<size_t>(n) >= members_.size()) members_.resize(n + 1);
    auto member = std::make_unique<T>(*members_[0]);
    member->setVisible(false);
    member->attach(host(), &events, static_cast<int16_t>(n));
    members_[n] = std::move(member);
    if (host()) host()->controlAdded(*members_[n]);
  }

  // Removes member n (never member 0).
  void Unload(int n) {
    if (n <= 0 || !exists(n)) qFatal("ControlArray::Unload(%d): no such member", n);
    if (host()) host()->controlRemoved(*members_[n]);
    members_[n].reset();
    while (members_.size() > 1 && !members_.back()) members_.pop_back();
  }

  bool exists(int n) const {
    return n >= 0 && static_cast<size_t>(n) < members_.size() && members_[n] != nullptr;
  }

  T& operator[](int n) {
    if (!exists(n)) qFatal("ControlArray[%d]: no such member", n);
    return *members_[n];
  }
  const T& operator[](int n) const {
    if (!exists(n)) qFatal("ControlArray[%d]: no such member", n);
    return *members_[n];
  }
  T& operator()(int n) { return (*this)[n]; }
  const T& operator()(int n) const { return (*this)[n]; }

  // Highest index that may be loaded, and how many members exist.
  int UBound() const { return static_cast<int>(members_.size()) - 1; }
  int loadedCount() const {
    int count = 0;
    for (const auto& m : members_) count += m != nullptr;
    return count;
  }

 private:
  std::vector<std::unique_ptr<T>> members_;
};

}  // namespace zuviver
