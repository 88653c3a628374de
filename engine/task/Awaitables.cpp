/*
 * Builds the awaiters that tasks co_await: each function fills a detail::Wait with its kind and
 * whatever decides when it is over, then moves it into the awaiter.
 */
#include "engine/task/Awaitables.h"

#include "engine/core/Time.h"

namespace engine {

detail::DelayAwaiter Delay(int ms) {
  detail::Wait w;
  w.kind = detail::WaitKind::Time;
  // An absolute time, fixed when Delay is called rather than when its result is awaited: 250 ms at
  // time 4.0 is due at 4.25.
  w.due = Time::time() + ms / 1000.0;
  return detail::DelayAwaiter(std::move(w));
}

detail::ConditionAwaiter WaitWhile(std::function<bool()> condition) {
  detail::Wait w;
  w.kind = detail::WaitKind::Condition;
  // Negated because `ready` means the wait is over, as WaitUntil uses it directly.
  w.ready = [c = std::move(condition)] { return !c(); };
  w.failure = std::make_shared<std::exception_ptr>();
  return detail::ConditionAwaiter(std::move(w));
}

detail::ConditionAwaiter WaitUntil(std::function<bool()> condition) {
  detail::Wait w;
  w.kind = detail::WaitKind::Condition;
  w.ready = std::move(condition);
  w.failure = std::make_shared<std::exception_ptr>();
  return detail::ConditionAwaiter(std::move(w));
}

detail::DelayAwaiter NextFrame() {
  detail::Wait w;
  w.kind = detail::WaitKind::Frame;
  w.frame = Time::frameCount();
  return detail::DelayAwaiter(std::move(w));
}

detail::DelayAwaiter WaitForEndOfFrame() {
  detail::Wait w;
  w.kind = detail::WaitKind::EndOfFrame;
  return detail::DelayAwaiter(std::move(w));
}

detail::SignalAwaiter operator co_await(const Completion& completion) {
  detail::Wait w;
  w.kind = detail::WaitKind::Signal;
  w.completion = completion;
  return detail::SignalAwaiter(std::move(w));
}

} // namespace engine
