/*
 * Fills the title's two parents, one with the equipped ground and one with the stack of the
 * selected country. Subscriptions made in Start, to the selected country, to arriving shapes and
 * to the equipped ground, lead to Rebuild or ShowEquippedGround. While the title is inactive
 * nothing is built: the handlers at most note what is needed, and OnEnable catches up by comparing
 * wanted with builtCountry.
 */
#include "game/TitleDemoStack.h"

#include "data/GetUserUseCase.h"
#include "data/UserRepository.h"
#include "engine/assets/JsonDocument.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshInstance.h"
#include "game/MapPieceManager.h"

namespace Zavik {

std::vector<TitleDemoStack::Piece> TitleDemoStack::LoadArrangement(const std::string& assetsRoot,
                                                                   Constants::Country country) {
  const std::string path = assetsRoot + "/title/" + std::string(EnumName(country)) + ".json";
  auto doc = engine::JsonDocument::Load(path);
  std::vector<Piece> pieces;
  if (!doc.ok()) {
    engine::Log::Warning("title demo: " + path + ": " + doc.error());
    return pieces;
  }
  for (engine::JsonValue p : doc.root()["pieces"]) {
    Piece piece{std::string(p["key"].asString()), static_cast<float>(p["x"].asDouble()),
                static_cast<float>(p["y"].asDouble()), static_cast<float>(p["angle"].asDouble())};
    if (!piece.key.empty()) pieces.push_back(std::move(piece));
  }
  return pieces;
}

// Only creates the empty layout and sets the references, which Start relies on; ground and pieces
// appear once Start subscribes to the selected country.
TitleDemoStack* TitleDemoStack::Build(engine::Scene& scene, engine::Transform* parent,
                                      std::string assetsRoot, engine::Ref<GroundManager> grounds) {
  engine::GameObject* go = scene.CreateGameObject("TitleScreenDemo", parent);
  engine::GameObject* ground = scene.CreateGameObject("Ground", &go->transform());
  engine::GameObject* pieces = scene.CreateGameObject("Pieces", &go->transform());
  auto* demo = go->AddComponent<TitleScreenDemo>();
  demo->root = &pieces->transform();
  auto* stack = go->AddComponent<TitleDemoStack>();
  stack->assetsRoot = std::move(assetsRoot);
  stack->groundManager = std::move(grounds);
  stack->demo = demo;
  stack->groundSlot = &ground->transform();
  return stack;
}

void TitleDemoStack::Start() {
  started = true;
  MapPieceManager* pieces = MapPieceManager::I();
  if (!pieces) return;
  // Delivers the selected country at once, then every change (the country dialog closing).
  subscription = pieces->CurrentCountrySetting().Subscribe([this](const CountryModel* entry) {
    // Noted even while the title is inactive, for OnEnable to act on.
    wanted = entry->Country;
    if (gameObject().activeInHierarchy()) Rebuild(entry->Country);
  });
  arrivalSubscription = pieces->OnShapesArrived().Subscribe([this](Constants::Country country) {
    // Only scenery built without its pieces needs the arrival. In the inactive case, clearing
    // builtCountry makes it differ from wanted, which is what OnEnable tests.
    if (!builtWithoutShapes || builtCountry != country) return;
    if (gameObject().activeInHierarchy())
      Rebuild(country, true);
    else
      builtCountry.reset(); // built when the title shows again
  });
  // Every change of the equipped ground, the current one at once (already built).
  if (auto user = GetUserUseCase(std::make_shared<UserRepository>()).Execute(Unit{}))
    groundSubscription = user->CurrentGroundId().Subscribe([this](int) {
      // A change missed while inactive is picked up by OnEnable.
      if (builtCountry && gameObject().activeInHierarchy()) ShowEquippedGround();
    });
}

void TitleDemoStack::OnEnable() {
  // A country chosen while the title was hidden is built when it shows again.
  if (started && wanted && wanted != builtCountry)
    Rebuild(*wanted);
  else if (started && builtCountry)
    ShowEquippedGround();
}

void TitleDemoStack::OnDestroy() {
  if (subscription) subscription->Dispose();
  if (arrivalSubscription) arrivalSubscription->Dispose();
  if (groundSubscription) groundSubscription->Dispose();
}

void TitleDemoStack::ShowEquippedGround() {
  engine::Transform* slot = groundSlot.get();
  if (!slot) return;
  const std::string* ground = groundManager ? groundManager->EquippedTemplate() : nullptr;
  // A matching name is not enough: an empty slot is filled even when the name is unchanged.
  if (ground && *ground == builtGround && slot->childCount() > 0) return;
  engine::Scene& scene = gameObject().scene();
  engine::Scene::BuildScope scope(scene);
  while (slot->childCount() > 0) {
    engine::GameObject& old = slot->GetChild(0)->gameObject();
    // The loop ends because detaching lowers childCount, so it does not depend on when Destroy
    // takes effect.
    old.transform().SetParent(nullptr);
    engine::Destroy(&old);
  }
  builtGround = ground ? *ground : std::string();
  if (ground) engine::MeshInstance::Instantiate(scene, *ground, slot);
}

void TitleDemoStack::Rebuild(Constants::Country country, bool force) {
  // An arrival rebuilds the country already noted as built, so it needs force to get past this
  // check.
  if (builtCountry == country && !force) return;
  // Must be read before builtCountry is overwritten. It is false for the build made in Start,
  // where the animator's own Start plays the drop afterwards.
  const bool replay = builtCountry.has_value();
  builtCountry = country;
  const MapPieceManager* manager = MapPieceManager::I();
  builtWithoutShapes = manager && !manager->HasShapes(country);
  engine::Scene& scene = gameObject().scene();
  engine::Scene::BuildScope scope(scene);
  // Forgetting the name defeats the early return in ShowEquippedGround, so the ground is made anew
  // with the pieces.
  builtGround.clear();
  ShowEquippedGround();
  engine::Transform* root = demo ? demo->root.get() : nullptr;
  if (!root) return;
  while (root->childCount() > 0) {
    engine::GameObject& old = root->GetChild(0)->gameObject();
    old.transform().SetParent(nullptr);
    engine::Destroy(&old);
  }
  // The previous country's pieces are already gone here, so the ground stands alone until the
  // arrival handler rebuilds.
  if (builtWithoutShapes) return;
  std::vector<Piece> pieces = LoadArrangement(assetsRoot, country);
  // Top of the stack first: the animator drops the last child first.
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    engine::GameObject* o = engine::MeshInstance::Instantiate(scene, it->key, root);
    if (!o) continue;
    o->transform().SetLocalPosition({it->x, it->y, 0});
    o->transform().SetLocalEulerAngles({0, 0, it->angle});
  }
  if (replay && demo) demo->Play();
}

} // namespace Zavik
