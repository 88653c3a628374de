#pragma once
// Disposable subscription handles: every subscription in the engine and the
// game (broker, observable value, timer, button stream) returns one.

#include <functional>
#include <memory>
#include <utility>

namespace engine {

/// A handle whose Dispose ends what it stands for; Dispose is idempotent.
class IDisposable {
public:
  virtual ~IDisposable() = default;
  /// Ends the subscription (or whatever the handle stands for). Calling it again does nothing.
  virtual void Dispose() = 0;
};

using DisposablePtr = std::shared_ptr<IDisposable>;

/// A disposable that runs an action once, on its first Dispose.
class ActionDisposable final : public IDisposable {
public:
  explicit ActionDisposable(std::function<void()> action) : action_(std::move(action)) {}
  void Dispose() override {
    if (auto a = std::exchange(action_, nullptr)) a();
  }

private:
  std::function<void()> action_;
};

namespace Disposable {
/// A handle that runs `action` once when disposed.
inline DisposablePtr Create(std::function<void()> action) {
  return std::make_shared<ActionDisposable>(std::move(action));
}
/// The shared handle that does nothing.
inline DisposablePtr Empty() {
  struct Nothing final : IDisposable {
    void Dispose() override {}
  };
  static const DisposablePtr empty = std::make_shared<Nothing>();
  return empty;
}
} // namespace Disposable

} // namespace engine
