#pragma once
// Sequence: a timeline of tweens, intervals and callbacks that is itself a
// tween (kill, delay, OnComplete, await). Build it in the frame it is created:
//   Sequence seq = tween::Sequence();
//   seq.Append(tween::LocalMoveX(tr, -450, 0.5f)).AppendInterval(3)
//       .Append(tween::LocalMoveX(tr, 0, 0.5f));
// A tween handed to a sequence is played by the sequence only (its own delay
// counts as part of its slot); do not keep controlling it on its own.

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
  /// An empty handle (use tween::Sequence() to create one).
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

  /// Adds `t` at the end of the timeline.
  Sequence& Append(const Tween& t);
  /// Adds `t` to start together with the tween appended (or joined) last.
  Sequence& Join(const Tween& t);
  /// Adds `t` to start `atSeconds` after the sequence starts.
  Sequence& Insert(float atSeconds, const Tween& t);
  /// Adds an empty stretch of `seconds` at the end.
  Sequence& AppendInterval(float seconds);
  /// Adds `seconds` before everything already in the sequence.
  Sequence& PrependInterval(float seconds);
  /// Calls `fn` when the timeline reaches its current end.
  Sequence& AppendCallback(std::function<void()> fn);
  /// Calls `fn` when the timeline reaches `atSeconds`.
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

} // namespace engine
