#pragma once
// Observable<T>: a stream that observers subscribe to, with the few operators
// the game uses. Every subscription returns a disposable handle.

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/Unit.h"

namespace engine {

template <class T> class Observable {
public:
  using Observer = std::function<void(const T&)>;
  using SubscribeFn = std::function<DisposablePtr(Observer)>;

  Observable() : subscribe_([](Observer) { return Disposable::Empty(); }) {}
  explicit Observable(SubscribeFn fn) : subscribe_(std::move(fn)) {}

  /// Calls `observer` with every value from now on, until the handle is disposed.
  DisposablePtr Subscribe(Observer observer) const { return subscribe_(std::move(observer)); }

  /// Only the values for which `pred` holds.
  Observable<T> Where(std::function<bool(const T&)> pred) const {
    auto src = subscribe_;
    return Observable<T>([src, pred](Observer o) {
      return src([pred, o](const T& v) {
        if (pred(v)) o(v);
      });
    });
  }
  /// Each value mapped through `f`.
  template <class F>
  auto Select(F f) const -> Observable<std::decay_t<std::invoke_result_t<F, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<F, const T&>>;
    auto src = subscribe_;
    return Observable<U>([src, f](typename Observable<U>::Observer o) {
      return src([f, o](const T& v) { o(f(v)); });
    });
  }
  /// Drops a value equal to the one before it (per subscription).
  Observable<T> DistinctUntilChanged() const {
    auto src = subscribe_;
    return Observable<T>([src](Observer o) {
      auto last = std::make_shared<std::optional<T>>();
      return src([last, o](const T& v) {
        if (*last && **last == v) return;
        *last = v;
        o(v);
      });
    });
  }
  /// Drops the first `n` values (per subscription).
  Observable<T> Skip(int n) const {
    auto src = subscribe_;
    return Observable<T>([src, n](Observer o) {
      auto left = std::make_shared<int>(n);
      return src([left, o](const T& v) {
        if (*left > 0) {
          --*left;
          return;
        }
        o(v);
      });
    });
  }
  /// Only the first value, then the subscription ends itself.
  Observable<T> First() const {
    auto src = subscribe_;
    return Observable<T>([src](Observer o) {
      auto done = std::make_shared<bool>(false);
      auto handle = std::make_shared<DisposablePtr>();
      *handle = src([done, handle, o](const T& v) {
        if (*done) return;
        *done = true;
        o(v);
        if (*handle) (*handle)->Dispose();
      });
      if (*done) (*handle)->Dispose();
      return Disposable::Create([handle] {
        if (*handle) (*handle)->Dispose();
      });
    });
  }
  /// The stream as values of Unit.
  Observable<Unit> AsUnitObservable() const {
    return Select([](const T&) { return Unit{}; });
  }

private:
  SubscribeFn subscribe_;
};

} // namespace engine
