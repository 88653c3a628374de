#include "app/TouchScript.h"

#include "engine/core/Log.h"

namespace Zavik::App {

TouchScript& TouchScript::Then(std::string part, Step step, int timeoutFrames) {
  steps_.push_back({std::move(part), std::move(step), timeoutFrames});
  return *this;
}

bool TouchScript::Poll() {
  if (steps_.empty()) return false;
  Entry& front = steps_.front();
  // One step per frame: what a step did (a tap) is handled by the frame that follows it.
  switch (front.step()) {
  case Result::Done:
    steps_.pop_front();
    break;
  case Result::Skip:
    SkipPart("its widget is not there");
    break;
  case Result::Wait:
    if (++front.waited > front.timeoutFrames) SkipPart("it waited too long");
    break;
  }
  return !steps_.empty();
}

void TouchScript::SkipPart(const std::string& why) {
  const std::string part = steps_.front().part;
  engine::Log::Warning("skipped \"" + part + "\": " + why);
  skipped_.push_back(part);
  while (!steps_.empty() && steps_.front().part == part) steps_.pop_front();
}

} // namespace Zavik::App
