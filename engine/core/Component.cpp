/*
 * Reaches a component's transform through its object and turns changes of the enabled flag into
 * requests to the scene.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && awoken_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Transform::NoteStructureChange();
  Scene& s = gameObject_->scene();
  // Before Awake, on an inactive object or once marked for destruction, enabling does not make it
  // live.
  if (!value) {
    if (live_) s.DisableLive(this);
  } else if (awoken_ && gameObject_->activeInHierarchy() && !IsMarkedForDestroy()) {
    s.EnableLive(this);
  }
}

} // namespace engine
