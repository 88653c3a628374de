// Renderer CPU time per frame offscreen at 1080×1920 with a pile of map slabs
// (the real region meshes, each with its name label), and the draw calls.
// Software GL makes the time a property of the machine; the figure judged is the draw calls,
// target ≤ 2 per piece + 10 (the slab, its label, and the frame's fixed passes).
//
// ZAVIK_BENCH_SCREENSHOT=path.png also writes the benchmark scene's image.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "Target.h"
#include "engine/assets/SlabMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/AssetPaths.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/render/TrailEffect.h"
#include "game/CountryAsset.h"

using namespace engine;

namespace {

// One reusable piece: many pieces of the pile can point at the same mesh through the shared
// pointer, while the name becomes both the object's name and the text of its label.
struct Slab {
  std::shared_ptr<Mesh> mesh;
  Color color;
  std::string name;
  Vec2 extent;
};

// Builds one mesh per region of each country that loads; a country that fails is skipped. Both
// out-parameters end up with the values of the last country loaded, and keep the caller's values
// if none loads.
std::vector<Slab> LoadSlabs(float& thickness, float& textZ) {
  std::vector<Slab> out;
  for (const char* c : {"Japan", "USA", "China"}) {
    auto asset =
        Zavik::LoadCountryAsset(AssetPaths::Resolve(std::string("countries/") + c + ".json"));
    if (!asset) continue;
    thickness = asset->thickness;
    textZ = asset->textPosZ;
    for (const Zavik::RegionShape& r : asset->regions) {
      MeshData d = BuildSlabMesh(r.outline(), asset->thickness);
      out.push_back(
          {Mesh::FromArrays(d.positions, d.normals, d.indices), r.color, r.nameJa, r.extent});
    }
  }
  return out;
}

// A pile like a long game: rows of pieces, each row narrower, turned in 30° steps; the camera
// frames all of them (every piece drawn, the worst case).
void BuildScene(Scene& scene, int pieces) {
  float thickness = 0.3f, textZ = 0.16f;
  std::vector<Slab> slabs = LoadSlabs(thickness, textZ);
  // Without any country file a single cube stands in, so the pile still gets its full number of
  // pieces and the modulo below never divides by zero.
  if (slabs.empty()) slabs.push_back({Primitives::Cube(), Color::Hex(0xF0A050), "?", {1, 1}});

  GameObject* ground = scene.CreateGameObject("Ground");
  auto* gr = ground->AddComponent<MeshRenderer>(Primitives::Cube());
  gr->SetColor(Color::Hex(0x9BD17A));
  gr->castShadows = false;
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->transform().SetLocalScale({9, 1, 3});

  const int perRow = 12;
  // Rounds up so a part-filled row counts: 12 pieces give 1 row, 300 give 25.
  int rows = (pieces + perRow - 1) / perRow;
  for (int i = 0; i < pieces; ++i) {
    // Steps through the slabs seven at a time, wrapping round, so neighbours differ when there are
    // enough slabs.
    const Slab& s = slabs[static_cast<size_t>(i * 7) % slabs.size()];
    int row = i / perRow, col = i % perRow;
    GameObject* go = scene.CreateGameObject(s.name);
    go->AddComponent<MeshRenderer>(s.mesh)->SetColor(s.color);
    float sc = 0.6f;
    // Z stays at 1, so the label's textZ offset is not shrunk along with the outline.
    go->transform().SetLocalScale({sc, sc, 1});
    // Centres the columns on x = 0: column 0 lands at -3.85 and column 11 at 3.85. Odd rows shift
    // by 0.3, like brickwork.
    go->transform().SetPosition(
        {(col - perRow / 2.0f + 0.5f) * 0.7f + (row % 2) * 0.3f, 0.3f + row * 0.55f, 0});
    go->transform().SetEulerAngles({0, 0, -30.0f * (i % 12)});
    // As a child of the piece, the label takes on its position, turn and 0.6 scale.
    GameObject* label = scene.CreateGameObject("Label", &go->transform());
    label->transform().SetLocalPosition({0, 0, textZ});
    label->transform().SetLocalEulerAngles({0, 180, 0});
    label->transform().SetLocalScale({0.03f, 0.03f, 0.03f});
    auto* t = label->AddComponent<TextMesh3D>();
    t->text = s.name;
    t->fontSize = 12;
    // Pieces 0, 25, 50 and so on carry a trail: one among 12 pieces, twelve among 300.
    if (i % 25 == 0) go->AddComponent<TrailEffect>();
  }
  GameObject* cam = scene.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  auto* c = cam->AddComponent<Camera>();
  c->fieldOfView = 40;
  float height = 0.3f + rows * 0.55f;
  // The camera aims at mid-height and backs off as the pile grows: 25 rows make height 14.05 and z
  // about 21.1, while a single row stays at the minimum of 12.
  cam->transform().SetPosition({0, height * 0.5f + 0.5f, std::max(12.0f, height * 1.5f)});
}

// Member order matters: destruction runs backwards, so the renderer goes before the scene,
// interface layer and device it was built on.
struct Fixture {
  std::unique_ptr<GraphicsDevice> device;
  std::unique_ptr<ImGuiLayer> ui;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<Renderer> renderer;
  // Asset paths come first because BuildScene loads the countries through them. On false only the
  // device was tried, and the other members are still null.
  bool Open(int pieces) {
    AssetPaths::Init(ZAVIK_SOURCE_DIR "/assets");
    device = GraphicsDevice::Create(GraphicsMode::Offscreen);
    if (!device) return false;
    ui = std::make_unique<ImGuiLayer>(*device);
    scene = std::make_unique<Scene>();
    BuildScene(*scene, pieces);
    scene->RunStarts();
    renderer = std::make_unique<Renderer>(*scene, *device, ui.get());
    return true;
  }
};

void BM_RenderFrame(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  Fixture f;
  if (!f.Open(static_cast<int>(state.range(0)))) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  f.renderer->lighting().shadows = state.range(1) != 0;
  f.renderer->RenderFrame(); // first frame uploads every mesh
  double cpu = 0, present = 0;
  for (auto _ : state) {
    // The pile stands still, and a still scene's picture is only shown again: draw it anew.
    f.renderer->RedrawNextFrame();
    f.renderer->RenderFrame();
    cpu += f.renderer->stats().cpuMs;
    present += f.renderer->stats().presentMs;
  }
  const RenderStats& s = f.renderer->stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
  state.counters["labels"] = s.textLabels;
  state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
  state.counters["present_ms"] = present / static_cast<double>(state.iterations());
  state.counters["context_ms"] = f.device->creationMs();
  state.counters["atlas_ms"] = f.ui->atlasBuildMs();
  ZavikBench::ReportTarget(state, "draw calls per frame", s.drawCalls,
                           2.0 * double(state.range(0)) + 10);
  if (const char* shot = std::getenv("ZAVIK_BENCH_SCREENSHOT"))
    f.renderer->SaveScreenshot(std::string(shot) + "_" + std::to_string(state.range(0)) + "_" +
                               std::to_string(state.range(1)) + ".png");
}
// Args: pieces, shadows on/off.
BENCHMARK(BM_RenderFrame)
    ->Args({12, 1})
    ->Args({300, 1})
    ->Args({300, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
