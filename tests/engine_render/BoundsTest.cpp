// World bounds of renderers and mesh validation, no GL needed.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {

void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MeshRendererBounds, FollowScaledRotatedParent) {
  Scene scene;
  GameObject* parent = scene.CreateGameObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 3, 1});
  GameObject* child = scene.CreateGameObject("piece", &parent->transform());
  child->transform().SetLocalPosition({1, 0, 0});
  child->transform().SetLocalEulerAngles({0, 0, 90});
  child->transform().SetLocalScale({4, 1, 0.5f});
  // Box from (0,0,0) to (1,2,3): off-centre so that the centre moves too.
  auto mesh = Mesh::FromArrays({0, 0, 0, 1, 2, 3}, {0, 0, 1, 0, 0, 1}, {0, 1, 0});
  auto* r = child->AddComponent<MeshRenderer>(mesh);

  // Child local: x∈[0,4] y∈[0,2] z∈[0,1.5]; turned 90° about z: x∈[-2,0] y∈[0,4];
  // moved to x+1; parent scale (2,3,1): x∈[-2,2] y∈[0,12]; parent at x=10.
  Bounds b = r->bounds();
  ExpectVec(b.min(), {8, 0, 0});
  ExpectVec(b.max(), {12, 12, 1.5f});

  // A turn about y changes the footprint: corners are transformed, not just the centre.
  parent->transform().SetEulerAngles({0, 45, 0});
  Bounds t = r->bounds();
  EXPECT_GT(t.size().z, 2.0f);
  // Disabled renderers keep their bounds (the game reads them on templates).
  r->SetEnabled(false);
  ExpectVec(r->bounds().center, t.center);
}

TEST(MeshRendererBounds, NoMeshGivesPointAtObject) {
  Scene scene;
  GameObject* go = scene.CreateGameObject("x");
  go->transform().SetPosition({1, 2, 3});
  auto* r = go->AddComponent<MeshRenderer>();
  ExpectVec(r->bounds().center, {1, 2, 3});
  ExpectVec(r->bounds().extents, {0, 0, 0});
}

TEST(MeshData, RejectsInconsistentArrays) {
  // Index out of range, normals missing, or a partial triangle: an empty mesh, not a bad upload.
  EXPECT_EQ(Mesh::FromArrays({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1}, {0, 1, 3})
                ->vertexCount(),
            0u);
  EXPECT_EQ(Mesh::FromArrays({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1}, {0, 1, 2})->vertexCount(), 0u);
  EXPECT_EQ(Mesh::FromArrays({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1}, {0, 1})
                ->vertexCount(),
            0u);
  // Optional arrays of the wrong length are dropped, the rest kept.
  auto m = Mesh::FromArrays({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1}, {0, 1, 2},
                            {1, 1, 1});
  EXPECT_EQ(m->vertexCount(), 3u);
  EXPECT_TRUE(m->colors().empty());
  uint64_t v = m->version();
  m->Set({0, 0, 0, 2, 0, 0, 0, 2, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1}, {0, 1, 2});
  EXPECT_GT(m->version(), v);
  ExpectVec(m->bounds().max(), {2, 2, 0});
}

TEST(Primitives, UnitSizedAndClosedOutward) {
  for (auto mesh : {Primitives::Cube(), Primitives::Cylinder(), Primitives::Sphere()}) {
    ExpectVec(mesh->bounds().size(), {1, 1, 1}, 1e-3f);
    // Every triangle winds counter-clockwise seen from outside: its geometric normal points
    // away from the centre, like the stored normals.
    const auto& p = mesh->positions();
    const auto& idx = mesh->indices();
    for (size_t i = 0; i < idx.size(); i += 3) {
      auto P = [&](uint32_t k) { return Vec3{p[k * 3], p[k * 3 + 1], p[k * 3 + 2]}; };
      Vec3 a = P(idx[i]), b = P(idx[i + 1]), c = P(idx[i + 2]);
      Vec3 n = Cross(b - a, c - a);
      if (n.SqrMagnitude() < 1e-12f) continue; // degenerate pole triangles
      EXPECT_GT(Dot(n, (a + b + c) / 3.0f), 0) << "triangle " << i / 3;
    }
  }
}

} // namespace
