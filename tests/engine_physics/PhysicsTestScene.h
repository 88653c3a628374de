#pragma once
// A scene with a frame loop and a physics world, plus builders for the bodies the tests use.

#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CompoundCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::testing {

/// Counts the physics callbacks its object receives.
class ContactRecorder final : public Component {
public:
  int collisions = 0;
  int triggers = 0;
  std::vector<std::string> collidedWith;
  std::vector<std::string> triggeredBy;
  Collision last;
  void OnCollisionEnter(const Collision& c) override {
    ++collisions;
    collidedWith.push_back(c.gameObject->name());
    last = c;
  }
  void OnTriggerEnter(Collider& other) override {
    ++triggers;
    triggeredBy.push_back(other.gameObject().name());
  }
};

struct PhysicsTestScene {
  Scene scene;
  FrameLoop loop{scene};
  PhysicsWorld world;

  explicit PhysicsTestScene(PhysicsSettings settings = {}) : world(scene, settings) {
    ProcessState::ResetAll();
    world.Attach(loop);
  }

  void Run(int frames) { loop.RunFixedFrames(frames); }
  void RunSeconds(float s) { Run(int(s * 60.0f + 0.5f)); }

  /// A static box collider (no Rigidbody).
  GameObject* StaticBox(const std::string& name, Vec3 pos, Vec3 size) {
    GameObject* go = scene.CreateGameObject(name);
    go->transform().SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }
  /// A dynamic box body.
  GameObject* DynamicBox(const std::string& name, Vec3 pos, Vec3 size, float mass = 1) {
    GameObject* go = scene.CreateGameObject(name);
    go->transform().SetPosition(pos);
    go->AddComponent<Rigidbody>()->SetMass(mass);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }
  /// A piece-like slab: the hull of a box outline, thickness along z, kept to the play plane.
  GameObject* Slab(const std::string& name, Vec3 pos, Vec3 size) {
    GameObject* go = scene.CreateGameObject(name);
    go->transform().SetPosition(pos);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FreezePositionZ |
                       RigidbodyConstraints::FreezeRotationX |
                       RigidbodyConstraints::FreezeRotationY);
    Vec3 h = size * 0.5f;
    std::vector<Vec3> pts;
    for (int i = 0; i < 8; ++i)
      pts.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    go->AddComponent<ConvexHullCollider>()->SetPoints(pts);
    return go;
  }
  /// A slab like Slab() made of `parts` boxes side by side along x, as a compound collider, turned
  /// by `degrees` about z.
  GameObject* CompoundSlab(const std::string& name, Vec3 pos, Vec3 size, int parts,
                           float degrees = 0) {
    GameObject* go = scene.CreateGameObject(name);
    go->transform().SetPosition(pos);
    go->transform().SetLocalEulerAngles({0, 0, degrees});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FreezePositionZ |
                       RigidbodyConstraints::FreezeRotationX |
                       RigidbodyConstraints::FreezeRotationY);
    std::vector<CompoundCollider::Part> boxes;
    const float w = size.x / float(parts);
    for (int k = 0; k < parts; ++k) {
      const float x0 = -size.x * 0.5f + w * float(k);
      CompoundCollider::Part box;
      for (int i = 0; i < 8; ++i)
        box.push_back({i & 1 ? x0 + w : x0, i & 2 ? size.y * 0.5f : -size.y * 0.5f,
                       i & 4 ? size.z * 0.5f : -size.z * 0.5f});
      boxes.push_back(box);
    }
    go->AddComponent<CompoundCollider>()->SetParts(boxes);
    return go;
  }
};

} // namespace engine::testing
