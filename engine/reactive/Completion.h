#pragma once
// Completion: the moment something ends — a tween, a completion source — as a
// small shared handle that others check or wait for. Copies share one state,
// and completing is once and for all. Whoever completes it calls nobody: a task
// awaiting it is resumed by the scheduler at its next pass, never from inside
// Complete().

#include <memory>

namespace engine {

class Completion {
public:
  /// A completion that has not happened yet.
  Completion() : state_(std::make_shared<State>()) {}
  /// One that has already happened (what a source that has ended, or never began, hands out).
  static Completion Done() {
    Completion c;
    c.Complete();
    return c;
  }

  /// Marks it as happened; later calls do nothing.
  void Complete() const { state_->completed = true; }
  bool IsCompleted() const { return state_->completed; }

private:
  struct State {
    bool completed = false;
  };
  std::shared_ptr<State> state_;
};

} // namespace engine
