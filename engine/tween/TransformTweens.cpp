/*
 * Builds tweens that move, scale or turn a Transform and hands each one back as a Tween handle.
 * Position and scale go through two helpers that wrap a getter and a setter in a ValueTween, while
 * rotation has its own core because its partial turns are composed as quaternions. Each path sets
 * the duration on a new core and then passes it to detail::Register.
 */
#include "engine/tween/TransformTweens.h"

#include <memory>

#include "engine/tween/ValueTween.h"

namespace engine {
namespace {

Tween Vec3Tween(Ref<Transform> tr, std::function<Vec3()> get, std::function<void(Vec3)> set,
                Vec3 end, float duration) {
  auto core = std::make_shared<detail::ValueTween<Vec3>>(Ref<Object>(tr), std::move(get),
                                                         std::move(set), end);
  core->duration = duration;
  return Tween(detail::Register(core));
}

Tween FloatTween(Ref<Transform> tr, std::function<float()> get, std::function<void(float)> set,
                 float end, float duration) {
  auto core = std::make_shared<detail::ValueTween<float>>(Ref<Object>(tr), std::move(get),
                                                          std::move(set), end);
  core->duration = duration;
  return Tween(detail::Register(core));
}

// Turns a Transform's local rotation. The local-axis mode composes the start rotation with the
// partial turn every step instead of accumulating increments, so the end is exact.
class RotationTween final : public detail::TweenCore {
public:
  RotationTween(Ref<Transform> target, Vec3 euler, RotateMode mode)
      : target_(target), euler_(euler), mode_(mode) {}

protected:
  // OnStart and Render dereference target_ without checking it, so they rely on the target being
  // alive when they run.
  bool TargetAlive() const override { return target_.get() != nullptr; }
  void OnStart() override {
    // The start rotation is read here, not in the constructor, so turns made between creation and
    // start are taken into account.
    from_ = target_->localRotation();
    to_ = mode_ == RotateMode::LocalAxisAdd || relative ? from_ * Quat::Euler(euler_)
                                                        : Quat::Euler(euler_);
  }
  void Render(double played, bool atEnd) override {
    if (atEnd) {
      target_->SetLocalRotation(EndsAtStart() ? from_ : to_);
      return;
    }
    const float k = Evaluate(ease, static_cast<float>(LoopFraction(played)));
    // Scaling the angles keeps full turns visible: with euler_ z = 360 and k = 0.5 the target
    // stands half a turn from from_, whereas from_ and to_ are the same orientation and Slerp
    // between them would lose the turn.
    if (mode_ == RotateMode::LocalAxisAdd)
      target_->SetLocalRotation(from_ * Quat::Euler(euler_ * k));
    else
      target_->SetLocalRotation(Slerp(from_, to_, k));
  }

private:
  Ref<Transform> target_;
  Vec3 euler_;
  RotateMode mode_;
  Quat from_, to_;
};

} // namespace

namespace tween {

Tween Move(Ref<Transform> t, Vec3 end, float duration) {
  return Vec3Tween(
      t, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, end, duration);
}

Tween LocalMove(Ref<Transform> t, Vec3 end, float duration) {
  return Vec3Tween(
      t, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end,
      duration);
}

Tween LocalMoveX(Ref<Transform> t, float end, float duration) {
  return FloatTween(
      t, [t] { return t->localPosition().x; },
      [t](float x) {
        // The position is read afresh on each step and only x is replaced, so a LocalMoveY running
        // on the same Transform keeps its y.
        Vec3 p = t->localPosition();
        p.x = x;
        t->SetLocalPosition(p);
      },
      end, duration);
}

Tween LocalMoveY(Ref<Transform> t, float end, float duration) {
  return FloatTween(
      t, [t] { return t->localPosition().y; },
      [t](float y) {
        Vec3 p = t->localPosition();
        p.y = y;
        t->SetLocalPosition(p);
      },
      end, duration);
}

Tween Scale(Ref<Transform> t, Vec3 end, float duration) {
  return Vec3Tween(
      t, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, end, duration);
}

Tween Scale(Ref<Transform> t, float end, float duration) {
  return Scale(t, Vec3{end, end, end}, duration);
}

Tween LocalRotate(Ref<Transform> t, Vec3 eulerDeg, float duration, RotateMode mode) {
  auto core = std::make_shared<RotationTween>(t, eulerDeg, mode);
  core->duration = duration;
  return Tween(detail::Register(core));
}

} // namespace tween

} // namespace engine
