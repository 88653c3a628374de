#pragma once
// List<T>: a growable list that keeps the two numbers the stored-list format
// records besides the elements: its capacity (0, then 4, doubling whenever an
// addition exceeds it, or exactly what it was built or loaded with) and its
// change counter (raised by one at every change). std::vector leaves its
// growth to the library, and the stored bytes must not depend on that.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace Zavik::Common {

template <class T> class List {
public:
  /// An empty list of capacity 0.
  List() = default;
  /// A list holding `items`, with capacity exactly their number.
  List(std::initializer_list<T> items) : items_(items), capacity_(int32_t(items_.size())) {}
  /// A list of `count` default values, with capacity exactly `count`.
  static List WithCount(int32_t count) {
    List l;
    l.items_.resize(static_cast<size_t>(std::max(count, 0)));
    l.capacity_ = static_cast<int32_t>(l.items_.size());
    return l;
  }
  /// A list as it was stored: its elements, its capacity (at least the count) and counter.
  static List Restore(std::vector<T> items, int32_t capacity, int32_t version) {
    List l;
    l.items_ = std::move(items);
    l.capacity_ = std::max(capacity, static_cast<int32_t>(l.items_.size()));
    l.version_ = version;
    return l;
  }

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  int32_t Capacity() const { return capacity_; }
  /// The change counter.
  int32_t Version() const { return version_; }

  /// Appends `item`, growing the capacity to 4 or to twice itself when it is full.
  void Add(T item) {
    if (Count() == capacity_) capacity_ = capacity_ == 0 ? 4 : capacity_ * 2;
    items_.push_back(std::move(item));
    ++version_;
  }
  /// Removes every element; the capacity stays.
  void Clear() {
    items_.clear();
    ++version_;
  }
  /// True when an element equals `item`.
  bool Contains(const T& item) const {
    return std::find(items_.begin(), items_.end(), item) != items_.end();
  }
  /// The element at `index`; throws std::out_of_range outside 0..Count-1.
  const T& operator[](int32_t index) const { return items_.at(static_cast<size_t>(index)); }
  /// Replaces the element at `index`; throws std::out_of_range outside 0..Count-1.
  void Set(int32_t index, T value) {
    items_.at(static_cast<size_t>(index)) = std::move(value);
    ++version_;
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  /// The elements in order.
  const std::vector<T>& Items() const { return items_; }

  /// Same elements in the same order (capacity and counter are not compared).
  bool operator==(const List& o) const { return items_ == o.items_; }

private:
  std::vector<T> items_;
  int32_t capacity_ = 0;
  int32_t version_ = 0;
};

} // namespace Zavik::Common
