#include "app/SceneAssembly.h"

#include "engine/app/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace Zavik::App {

void AssembleScene(engine::Runtime& runtime, const CommandLine&) {
  engine::Scene& scene = runtime.scene();
  engine::Scene::BuildScope scope(scene);
  engine::GameObject* cam = scene.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>();
  cam->transform().SetPosition({0, 2, 12});
}

} // namespace Zavik::App
