/*
 * Places tweens and callbacks on one timeline and plays them as a single tween. The handle's
 * methods work out start times, and SequenceCore stores the items and stretches duration to the
 * latest end. Render then turns the sequence's time into each member's own time and drives it
 * through GoTo. Append and Join read duration and lastStart as earlier calls left them, so the
 * building order matters.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/SequenceCore.h"

namespace engine {
namespace detail {

void SequenceCore::Add(double at, std::shared_ptr<TweenCore> tween) {
  tween->nested = true; // the engine stops playing it on its own
  // GoTo never ends a tween with negative loops, so an endless member is cut to one loop.
  tween->loops = tween->loops < 0 ? 1 : tween->loops;
  duration = static_cast<float>(std::max<double>(duration, at + tween->TotalTime()));
  items_.push_back({at, std::move(tween), nullptr, false});
}

void SequenceCore::AddCallback(double at, std::function<void()> fn) {
  duration = static_cast<float>(std::max<double>(duration, at));
  items_.push_back({at, nullptr, std::move(fn), false});
}

void SequenceCore::Shift(double seconds) {
  for (auto& it : items_) it.at += seconds;
  lastStart += seconds;
  duration += static_cast<float>(seconds);
}

void SequenceCore::Render(double played, bool atEnd) {
  const double total = duration;
  double t = played;
  // With InQuad and a total of 2 s, 1 s played becomes 0.25 * 2 = 0.5 s on the timeline.
  if (atEnd)
    t = total;
  else if (ease != Ease::Linear && total > 0)
    t = Evaluate(ease, static_cast<float>(played / total)) * total;
  // Members run in the order they were added. A callback or a member's completion may end the
  // sequence (which empties items_), so nothing of items_ is touched after such a call.
  for (size_t i = 0; i < items_.size(); ++i) {
    if (!atEnd && t < items_[i].at) continue;
    if (items_[i].callback) {
      if (items_[i].fired) continue;
      // Set before the call: a callback that runs Kill(true) enters Render again and must not fire
      // twice.
      items_[i].fired = true;
      auto fn = items_[i].callback;
      fn();
    } else if (items_[i].tween->IsActive()) {
      auto member = items_[i].tween;
      member->GoTo(atEnd ? member->TotalTime() : t - items_[i].at);
    }
    if (!IsActive()) return;
  }
}

void SequenceCore::OnKilled() {
  // A member's OnKill may end this sequence and clear items_, so the loop walks a copy.
  auto items = items_;
  for (auto& it : items)
    if (it.tween) it.tween->Kill(false);
}

} // namespace detail

namespace {
detail::SequenceCore* Seq(const std::shared_ptr<detail::TweenCore>& c) {
  return static_cast<detail::SequenceCore*>(c.get());
}
// Refusing a nested tween keeps two timelines from driving it.
bool Usable(const Tween& t) {
  return t.IsActive() && !t.core()->nested;
}
} // namespace

Sequence& Sequence::Append(const Tween& t) {
  if (!core_ || !Usable(t)) return *this;
  auto* s = Seq(core_);
  // Taken before Add extends duration: appending 1 s to a 0.5 s timeline gives lastStart 0.5 and
  // duration 1.5, and a tween joined next also starts at 0.5.
  s->lastStart = s->duration;
  s->Add(s->duration, t.shared());
  return *this;
}

Sequence& Sequence::Join(const Tween& t) {
  if (!core_ || !Usable(t)) return *this;
  auto* s = Seq(core_);
  s->Add(s->lastStart, t.shared());
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& t) {
  if (!core_ || !Usable(t)) return *this;
  Seq(core_)->Add(std::max(0.0f, atSeconds), t.shared());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (core_ && seconds > 0) Seq(core_)->duration += seconds;
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (core_ && seconds > 0) Seq(core_)->Shift(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (core_ && fn) Seq(core_)->AddCallback(Seq(core_)->duration, std::move(fn));
  return *this;
}

// A time past the current end lengthens the sequence.
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (core_ && fn) Seq(core_)->AddCallback(std::max(0.0f, atSeconds), std::move(fn));
  return *this;
}

} // namespace engine
