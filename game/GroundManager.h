#pragma once
// GroundManager: puts the equipped ground into the scene at every game start.

#include <memory>
#include <string>
#include <vector>

#include "data/GetUserUseCase.h"
#include "engine/core/Component.h"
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

  /// Replaces the ground in the scene by the equipped one.
  void ShowGround();
  /// The ground now in the scene; missing before the first ShowGround.
  Ground* CurrentGround() const { return currentGround.get(); }
  /// Template name of the equipped ground; nullptr when there are no templates.
  const std::string* EquippedTemplate() const;

private:
  /// The first template whose name ends in `groundId`; the first template when none does.
  const std::string* FindTemplate(int groundId) const;

  std::shared_ptr<IGetUserUseCase> getUserUseCase;
  engine::Ref<Ground> currentGround;
};

} // namespace Zavik
