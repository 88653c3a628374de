#pragma once
// Internal: the shared state behind a Tween handle and the base of every kind
// of tween. Only the tween facility includes this header.

#include <functional>
#include <optional>

#include "engine/reactive/Completion.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

class TweenCore {
public:
  enum class State { Active, Completed, Killed };
  virtual ~TweenCore() = default;

  /// Moves to `t` seconds after the tween began (its delay included).
  void GoTo(double t);
  /// Advances by `dt` seconds (skipped while paused).
  void Advance(double dt) { GoTo(time + dt); }
  void Kill(bool complete);
  bool IsActive() const { return state == State::Active; }
  /// Delay plus every loop; a tween that loops forever counts one loop.
  double TotalTime() const { return delay + double(duration) * (loops > 0 ? loops : 1); }

  float delay = 0;
  float duration = 0;
  Ease ease = kDefaultEase;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool paused = false;
  bool started = false;
  bool nested = false;    // played by a sequence, not by the engine
  bool gameClock = false; // advanced by the game clock's time instead of the main loop's
  uint64_t createdFrame = 0;
  double time = 0; // seconds since the tween began, delay included
  State state = State::Active;
  std::function<void()> onUpdate, onComplete, onKill;
  std::optional<Completion> ended; // handed to awaiting tasks; completed once the tween ends

protected:
  /// Progress through the loop `played` seconds after the start falls in, 0..1 (a yoyo's odd
  /// loops run backwards); 1 for a tween without duration.
  double LoopFraction(double played) const;
  /// True when the last loop ends where the first began (a yoyo with an even number of loops).
  bool EndsAtStart() const { return loopType == LoopType::Yoyo && loops % 2 == 0; }

  /// False once the animated object is gone: the tween then stops silently.
  virtual bool TargetAlive() const { return true; }
  /// Reads the start values (when the delay has passed).
  virtual void OnStart() {}
  /// Shows the state `played` seconds after the start; `atEnd` asks for the exact end state.
  virtual void Render(double played, bool atEnd) = 0;
  /// Kills what the tween drives (sequences kill their members).
  virtual void OnKilled() {}
  /// Drops captured getters and setters once the tween has ended.
  virtual void ReleaseTarget() {}

private:
  void End(State s, bool runCallbacks);
};

/// Hands a new tween to the engine, which plays it from the next frame on.
std::shared_ptr<TweenCore> Register(std::shared_ptr<TweenCore> t);

} // namespace engine::detail
