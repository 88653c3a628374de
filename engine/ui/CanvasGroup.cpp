/*
 * Answers alpha and input questions for an object by walking from it up through its parents and
 * testing the enabled groups, stopping at the first that fails.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
template <class F> bool AllGroups(const GameObject& go, F ok) {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (t->gameObject().AnyComponent<CanvasGroup>(
            [&](CanvasGroup* g) { return g->enabled() && !ok(*g); }))
      return false;
  return true;
}
} // namespace

void CanvasGroup::SetAlpha(float a) {
  // Clamping keeps the product of nested alphas within 0..1.
  alpha_ = Clamp01(a);
}

float CanvasGroup::EffectiveAlpha(const GameObject& go) {
  float a = 1;
  // Returning true keeps the walk going to the root, so 0.5 under 0.5 gives 0.25.
  AllGroups(go, [&](const CanvasGroup& g) {
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& go) {
  return AllGroups(go, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::GroupsAllowRaycast(const GameObject& go) {
  return AllGroups(go, [](const CanvasGroup& g) { return g.blocksRaycasts && g.alpha() > 0; });
}

} // namespace engine
