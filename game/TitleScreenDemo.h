#pragma once
// TitleScreenDemo: behind the title, the pieces of a ready-made stack drop
// into place one after another. Every direct child of `root` is raised by
// DropHeight and falls back to where it was authored, the last child first,
// each DropInterval after the one before. The children only move: they are
// scenery (mesh-only instances), not pieces of the game.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Zavik {

class TitleScreenDemo : public engine::Component {
public:
  /// The parent whose direct children drop.
  engine::Ref<engine::Transform> root;

  /// World units above the resting place a drop starts from.
  static constexpr float DropHeight = 7.5f;
  /// Seconds one drop takes.
  static constexpr float DropDuration = 1.0f;
  /// Seconds between the starts of two drops.
  static constexpr float DropInterval = 0.025f;

  /// Drops every child of `root` in again. Drops still under way end at their resting places
  /// first, so a replay never raises a child from a raised place.
  void Play();
  /// The drops of the last Play, last child's first.
  const std::vector<engine::Tween>& Drops() const { return drops; }

  /// Starts after whatever builds the children before the first frame (TitleDemoStack).
  int ExecutionOrder() const override { return engine::StartOrder::TitleScreenDemo; }

protected:
  void Start() override { Play(); }
  void OnDestroy() override;

private:
  void FinishDrops();

  std::vector<engine::Tween> drops;
};

} // namespace Zavik
