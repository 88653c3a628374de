#pragma once
// TouchScript: a queue of steps that drive the game between frames, the way a
// player's hand does — wait for something to show, tap it, wait again. Each
// step is asked once before each frame until it says it is done. Steps belong
// to a named part (a dialog visited, a picture taken); a step that finds its
// widget missing, or waits longer than its limit, skips the rest of its part
// with one logged warning, and the script goes on with the next part.
//
//   TouchScript script;
//   script.Then("settings", [&] { return TapWhenPressable(settingButton); });
//   script.Then("settings", WaitForPopup("SettingPopup"));
//   runtime.Run(std::nullopt, [&] { return script.Poll(); });

#include <deque>
#include <functional>
#include <string>

namespace Zavik::App {

class TouchScript {
public:
  enum class Result { Wait, Done, Skip };
  using Step = std::function<Result()>;

  /// Frames a step may wait before its part is skipped.
  static constexpr int kDefaultTimeoutFrames = 240;

  /// Appends `step` to `part`.
  TouchScript& Then(std::string part, Step step, int timeoutFrames = kDefaultTimeoutFrames);
  /// Asks the front step; call once before each frame. Returns whether steps remain.
  bool Poll();
  bool empty() const { return steps_.empty(); }
  /// The parts skipped so far, in order.
  const std::deque<std::string>& skipped() const { return skipped_; }

private:
  struct Entry {
    std::string part;
    Step step;
    int timeoutFrames;
    int waited = 0;
  };
  void SkipPart(const std::string& why);

  std::deque<Entry> steps_;
  std::deque<std::string> skipped_;
};

} // namespace Zavik::App
