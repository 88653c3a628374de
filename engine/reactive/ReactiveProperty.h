#pragma once
// Observable values: a holder that notifies on change and hands its current
// value to every new subscriber at once. Components get read-only views.

#include <memory>

#include "engine/reactive/Subject.h"

namespace engine {

/// The read-only view of an observable value.
template <class T> class IReadOnlyReactiveProperty {
public:
  virtual ~IReadOnlyReactiveProperty() = default;
  virtual const T& Value() const = 0;
  /// Calls `o` with the current value now, then with every change.
  virtual DisposablePtr Subscribe(typename Observable<T>::Observer o) const = 0;
  /// The same as a stream (current value first).
  virtual Observable<T> AsObservable() const = 0;
};

template <class T> class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
  ReactiveProperty() : state_(std::make_shared<State>()) {}
  explicit ReactiveProperty(T initial) : state_(std::make_shared<State>()) {
    state_->value = std::move(initial);
  }
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;

  const T& Value() const override { return state_->value; }
  /// Stores `v`; subscribers hear of it only if it differs from the current value.
  void SetValue(const T& v) {
    if (state_->value == v) return;
    state_->value = v;
    state_->changes.OnNext(v);
  }
  /// Stores `v` and notifies even if unchanged.
  void SetValueAndForceNotify(const T& v) {
    state_->value = v;
    state_->changes.OnNext(v);
  }
  DisposablePtr Subscribe(typename Observable<T>::Observer o) const override {
    auto d = state_->changes.Subscribe(o);
    o(state_->value);
    return d;
  }
  Observable<T> AsObservable() const override {
    std::weak_ptr<State> w = state_;
    return Observable<T>([w](typename Observable<T>::Observer o) -> DisposablePtr {
      auto s = w.lock();
      if (!s) return Disposable::Empty();
      auto d = s->changes.Subscribe(o);
      o(s->value);
      return d;
    });
  }
  /// A shared read-only view that stays valid while anyone holds it.
  const IReadOnlyReactiveProperty<T>& ReadOnly() const { return *this; }

private:
  struct State {
    T value{};
    Subject<T> changes;
  };
  std::shared_ptr<State> state_;
};

} // namespace engine
