#pragma once
// Subject<T>: a stream that the owner pushes values into. The observer list is
// replaced, never edited, so a value walks the list it started with: an
// observer added meanwhile is called from the next value on. An observer
// disposed meanwhile is skipped at once: its owner may already be gone.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/reactive/Observable.h"

namespace engine {

template <class T> class Subject {
public:
  using Observer = typename Observable<T>::Observer;

  Subject() : state_(std::make_shared<State>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  /// Pushes `v` to every current observer, in subscription order.
  void OnNext(const T& v) const {
    auto list = state_->observers; // keep this list alive for the walk
    for (auto& e : *list)
      if (e->live) e->fn(v);
  }
  /// Calls `o` with every later value until the handle is disposed.
  DisposablePtr Subscribe(Observer o) const { return SubscribeTo(state_, std::move(o)); }
  Observable<T> AsObservable() const {
    std::weak_ptr<State> w = state_;
    return Observable<T>([w](Observer o) {
      auto s = w.lock();
      return s ? SubscribeTo(s, std::move(o)) : Disposable::Empty();
    });
  }
  bool HasObservers() const { return !state_->observers->empty(); }

private:
  struct Node {
    uint64_t id;
    Observer fn;
    bool live = true;
  };
  using Entry = std::shared_ptr<Node>;
  struct State {
    std::shared_ptr<const std::vector<Entry>> observers = std::make_shared<std::vector<Entry>>();
    uint64_t nextId = 1;
  };
  static DisposablePtr SubscribeTo(const std::shared_ptr<State>& s, Observer o) {
    uint64_t id = s->nextId++;
    auto next = std::make_shared<std::vector<Entry>>(*s->observers);
    next->push_back(std::make_shared<Node>(Node{id, std::move(o)}));
    s->observers = std::move(next);
    std::weak_ptr<State> w = s;
    return Disposable::Create([w, id] {
      auto st = w.lock();
      if (!st) return;
      auto next = std::make_shared<std::vector<Entry>>(*st->observers);
      for (auto& e : *next)
        if (e->id == id) e->live = false;
      next->erase(
          std::remove_if(next->begin(), next->end(), [](const Entry& e) { return !e->live; }),
          next->end());
      st->observers = std::move(next);
    });
  }
  std::shared_ptr<State> state_;
};

} // namespace engine
