#pragma once

#include <vector>

#include "engine/reactive/Disposable.h"

namespace engine {

/// A group of handles disposed together, in the order they were added.
class CompositeDisposable final : public IDisposable {
public:
  ~CompositeDisposable() override = default;
  /// Adds a handle; after Dispose, a handle added is disposed at once.
  void Add(DisposablePtr d) {
    if (!d) return;
    if (disposed_) {
      d->Dispose();
      return;
    }
    items_.push_back(std::move(d));
  }
  /// Disposes every member and empties the group; the group stays usable.
  void Clear() {
    auto items = std::move(items_);
    items_.clear();
    for (auto& d : items) d->Dispose();
  }
  /// Disposes every member; later additions are disposed at once.
  void Dispose() override {
    disposed_ = true;
    Clear();
  }
  bool IsDisposed() const { return disposed_; }
  size_t Count() const { return items_.size(); }

private:
  std::vector<DisposablePtr> items_;
  bool disposed_ = false;
};

} // namespace engine
