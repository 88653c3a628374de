#pragma once
// Internal: a tween of one value read through a getter and written through a
// setter, optionally tied to the life of a scene object.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

template <class T> class ValueTween final : public TweenCore {
public:
  ValueTween(Ref<Object> target, std::function<T()> get, std::function<void(T)> set, T end)
      : target_(target), hasTarget_(!(target == Ref<Object>())), get_(std::move(get)),
        set_(std::move(set)), end_(end) {}

protected:
  bool TargetAlive() const override { return !hasTarget_ || target_.get() != nullptr; }
  void OnStart() override {
    from_ = get_();
    to_ = relative ? from_ + end_ : end_;
  }
  void Render(double played, bool atEnd) override {
    if (atEnd) {
      set_(EndsAtStart() ? from_ : to_); // exact end values
      return;
    }
    const float k = Evaluate(ease, static_cast<float>(LoopFraction(played)));
    set_(from_ + (to_ - from_) * k);
  }
  void ReleaseTarget() override {
    get_ = nullptr;
    set_ = nullptr;
  }

private:
  Ref<Object> target_;
  bool hasTarget_;
  std::function<T()> get_;
  std::function<void(T)> set_;
  T end_, from_{}, to_{};
};

} // namespace engine::detail
