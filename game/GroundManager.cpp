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
  const std::string* name = EquippedTemplate();
  if (!name) return DEFAULT_FOOTPRINT;
  auto it = groundFootprints.find(*name);
  return it == groundFootprints.end() ? DEFAULT_FOOTPRINT : it->second;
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
