#include "game/GroundManager.h"

#include "data/UserRepository.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Zavik {

GroundManager::GroundManager()
    : getUserUseCase(std::make_shared<GetUserUseCase>(std::make_shared<UserRepository>())) {}

const std::string* GroundManager::FindTemplate(int groundId) const {
  const std::string suffix = std::to_string(groundId);
  for (const std::string& name : groundPrefabs)
    if (name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      return &name;
  if (groundPrefabs.empty()) return nullptr;
  // A game cannot start without a ground; the shop only hands out ids that have templates, so
  // this is a broken profile or catalogue, and the first ground keeps the game playable.
  engine::Log::Warning("no ground template for id " + suffix + "; showing " +
                       groundPrefabs.front());
  return &groundPrefabs.front();
}

const std::string* GroundManager::EquippedTemplate() const {
  auto user = getUserUseCase->Execute(Unit{});
  return FindTemplate(user ? user->CurrentGroundId().Value() : 1);
}

engine::Vec2 GroundManager::EquippedFootprint() const {
  // Asked every frame by the camera: the template is looked up again only when the equipped
  // ground changes.
  auto user = getUserUseCase->Execute(Unit{});
  const int id = user ? user->CurrentGroundId().Value() : 1;
  if (footprintOf_ && *footprintOf_ == id) return footprint_;
  const std::string* name = FindTemplate(id);
  auto it = name ? groundFootprints.find(*name) : groundFootprints.end();
  footprint_ = it == groundFootprints.end() ? DEFAULT_FOOTPRINT : it->second;
  footprintOf_ = id;
  return footprint_;
}

void GroundManager::ShowGround() {
  if (currentGround) {
    engine::Destroy(&currentGround->gameObject());
    currentGround.reset();
  }
  const std::string* name = EquippedTemplate();
  if (!name) return;
  engine::GameObject* ground = gameObject().scene().Instantiate(*name, groundParent.get());
  currentGround = ground ? ground->GetComponent<Ground>() : nullptr;
}

} // namespace Zavik
