#pragma once
// Component: behaviour attached to a GameObject. The engine calls the
// lifecycle steps below; derived classes override the ones they need.
//
//   Awake       creation step: when added to an active object, or when the
//               object first becomes active (after the whole template or
//               scene build it belongs to has been assembled)
//   OnEnable    each time it becomes enabled on an active object
//   Start       before-first-frame step: before its first Update
//   Update      per-frame step, while enabled on an active object
//   LateUpdate  after every Update, tasks, timers and tweens of the frame
//   OnDisable   each time it stops being enabled or active
//   OnDestroy   destruction step, at the end of the frame it was destroyed in
//   OnApplicationPause / OnApplicationQuit
//               the application went to the background or came back / is closing
//
// Awake and Start of different components run in ExecutionOrder() (lower
// first), then in the order the components were created; the values the game
// uses are named in engine/app/phases/FramePhases.h (StartOrder).

#include <cstdint>

#include "engine/app/phases/FramePhases.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
struct Collision;
class Collider;

/// Flags that keep a component out of the editor hierarchy and saved scenes.
enum class HideFlags : uint8_t { None = 0, HideInHierarchy = 1, DontSave = 2, HideAndDontSave = 3 };

class Component : public Object {
public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  /// The component's own enabled flag.
  bool enabled() const { return enabled_; }
  /// Enables or disables; runs OnEnable/OnDisable when that changes whether it is live.
  void SetEnabled(bool value);
  /// Enabled, on an object active in the hierarchy, and past its creation step.
  bool isActiveAndEnabled() const;
  HideFlags hideFlags = HideFlags::None;

  /// The component of type T on the same object, or nullptr.
  template <class T> T* GetComponent() const;

  /// Lower runs Awake and Start earlier than higher; ties keep creation order.
  virtual int ExecutionOrder() const { return StartOrder::Default; }

  // Lifecycle steps, called by the engine only.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// The application is closing: finish what must not be lost.
  virtual void OnApplicationQuit() {}
  /// The application went to the background (`paused` true: focus lost, minimised, suspended)
  /// or came back (false). No frames run in between.
  virtual void OnApplicationPause(bool paused) {}
  /// A physics contact with this object's collider began (delivered after the step).
  virtual void OnCollisionEnter(const Collision& collision) {}
  /// Another collider entered this object's trigger (or this collider entered a trigger).
  virtual void OnTriggerEnter(Collider& other) {}

protected:
  Component() = default;

private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  uint64_t creationSeq_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false; // OnEnable ran and OnDisable has not yet
  bool startQueued_ = false;
};

} // namespace engine
