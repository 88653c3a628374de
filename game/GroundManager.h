#pragma once
// GroundManager: puts the equipped ground into the scene at every game start.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GetUserUseCase.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Ground.h"

namespace Zavik {

class GroundManager : public engine::Component {
public:
  GroundManager();

  /// Names of the ground templates, in authored order; each ends in its ground id.
  std::vector<std::string> groundPrefabs;
  /// Parent of the shown ground.
  engine::Ref<engine::Transform> groundParent;
  /// Footprint (width along x, depth along z, world units) of each template, by name.
  std::map<std::string, engine::Vec2> groundFootprints;
  /// Footprint assumed for a template that has none listed: the first ground's.
  static constexpr engine::Vec2 DEFAULT_FOOTPRINT{7.5f, 1.6f};

  /// Replaces the ground in the scene by the equipped one.
  void ShowGround();
  /// The ground now in the scene; missing before the first ShowGround.
  Ground* CurrentGround() const { return currentGround.get(); }
  /// Template name of the equipped ground; nullptr when there are no templates.
  const std::string* EquippedTemplate() const;
  /// Width and depth of the equipped ground (the camera frames it whole).
  engine::Vec2 EquippedFootprint() const;

private:
  /// The first template whose name ends in `groundId`; the first template when none does.
  const std::string* FindTemplate(int groundId) const;

  std::shared_ptr<IGetUserUseCase> getUserUseCase;
  engine::Ref<Ground> currentGround;
  // The footprint of the ground id last asked for.
  mutable std::optional<int> footprintOf_;
  mutable engine::Vec2 footprint_ = DEFAULT_FOOTPRINT;
};

} // namespace Zavik
