#pragma once
// Internal: the timeline behind a Sequence handle.

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
  struct Item {
    double at = 0;
    std::shared_ptr<TweenCore> tween; // or
    std::function<void()> callback;   // called once when the timeline reaches `at`
    bool fired = false;
  };
  SequenceCore() { ease = Ease::Linear; }

  void Add(double at, std::shared_ptr<TweenCore> tween);
  void AddCallback(double at, std::function<void()> fn);
  /// Moves everything later by `seconds`.
  void Shift(double seconds);

  double lastStart = 0; // where Join puts the next tween

protected:
  void Render(double played, bool atEnd) override;
  void OnKilled() override;
  void ReleaseTarget() override { items_.clear(); }

private:
  std::vector<Item> items_;
};

} // namespace engine::detail
