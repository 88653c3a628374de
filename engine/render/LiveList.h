#pragma once
// Registry of the live (enabled, active) components of one type, kept by
// OnEnable/OnDisable so the renderer never walks the whole scene.

#include <algorithm>
#include <vector>

namespace engine::detail {

template <class T> class LiveList {
public:
  void Add(T* t) {
    if (std::find(items_.begin(), items_.end(), t) == items_.end()) items_.push_back(t);
  }
  void Remove(T* t) { items_.erase(std::remove(items_.begin(), items_.end(), t), items_.end()); }
  const std::vector<T*>& items() const { return items_; }

private:
  std::vector<T*> items_;
};

} // namespace engine::detail
