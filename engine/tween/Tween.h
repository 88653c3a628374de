#pragma once
// Tween: the handle to one running animation (a value tween or a sequence).
// It is a small shared handle that the game keeps across frames; it stays safe
// to query and kill after the animation has ended (it then reads as inactive).
//
// Timing: tweens advance in TweenEngine::Tick (the frame's tween phase) by the
// frame's time. A tween first advances in the frame after the one it was
// created in, so a 0.25 s tween started at main-loop time T ends in the frame
// whose time reaches T + 0.25. The last step writes the end value exactly.
// Tweens of the game itself (a piece's turn, its grow-in) ask for the game
// clock with SetGameClock() and so stand still while the game is paused.
//
// Setters return the handle, so they chain:
//   rotateTweener = tween::LocalRotate(tr, {0, 0, -30}, 0.1f, RotateMode::LocalAxisAdd);
//   tween::LocalMoveY(child, -7.5f, 1.0f).SetRelative().SetEase(Ease::OutSine)
//       .SetDelay(k * 0.025f);

#include <functional>
#include <memory>

#include "engine/reactive/Completion.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace detail {
class TweenCore;
}

enum class LoopType { Restart, Yoyo };

class Tween {
public:
  /// An empty handle: inactive, and every call on it does nothing.
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  /// True when the handle names a tween (running or ended).
  bool IsValid() const { return core_ != nullptr; }
  explicit operator bool() const { return IsValid(); }
  /// True until the tween completes, is killed or loses its target.
  bool IsActive() const;
  /// Active and not paused (a tween waiting out its delay counts as playing).
  bool IsPlaying() const;
  /// True once the tween has reached its end (normally or through Kill(true)).
  bool IsComplete() const;

  /// Stops the tween. With `complete` it first jumps to its end value and runs OnComplete;
  /// otherwise it stays where it is and OnComplete never runs. Safe from inside any callback.
  void Kill(bool complete = false) const;
  void Pause() const;
  void Play() const;

  /// Easing curve of the tween (default OutQuad; sequences default to Linear).
  const Tween& SetEase(Ease ease) const;
  /// Seconds to wait before the tween starts; its start value is read when the delay has passed.
  const Tween& SetDelay(float seconds) const;
  /// Treats the end value as an offset from the start value (read when the tween starts).
  const Tween& SetRelative(bool relative = true) const;
  /// Plays on the game clock (Time::gameDeltaTime): it stops while the game is paused. Tweens of
  /// the UI keep the default, the main-loop clock, and run on above a paused game.
  const Tween& SetGameClock(bool onGameClock = true) const;
  /// Plays `loops` times (-1: forever); Yoyo plays every second loop backwards. Value tweens only.
  const Tween& SetLoops(int loops, LoopType type = LoopType::Restart) const;
  /// Called after every step that changed the value.
  const Tween& OnUpdate(std::function<void()> fn) const;
  /// Called once when the tween reaches its end (not when killed without completing).
  const Tween& OnComplete(std::function<void()> fn) const;
  /// Called once when the tween ends for any reason other than completing.
  const Tween& OnKill(std::function<void()> fn) const;

  /// Length of one loop in seconds, without delay.
  float Duration() const;
  /// Seconds played since the delay ended (all loops).
  float Elapsed() const;

  /// What happens once the tween ends for any reason: completed, killed or target destroyed
  /// (already happened for an ended tween or an empty handle). Tasks await a tween through it.
  Completion completion() const;

  detail::TweenCore* core() const { return core_.get(); }
  const std::shared_ptr<detail::TweenCore>& shared() const { return core_; }
  bool operator==(const Tween& o) const { return core_ == o.core_; }

protected:
  std::shared_ptr<detail::TweenCore> core_;
};

} // namespace engine
