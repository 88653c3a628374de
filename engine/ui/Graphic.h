#pragma once
// Graphic: the base of everything a canvas draws. Carries the colour tint and
// whether it takes pointer hits.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
struct UiDrawContext;

class Graphic : public Component {
public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  /// Whether a pointer over this graphic hits its object (and stops there).
  bool raycastTarget = true;

  RectTransform& rectTransform() const;
  void Awake() override;

  /// Draws the graphic (the canvas drawer calls it; not for game code).
  virtual void Populate(UiDrawContext& ctx) const = 0;

protected:
  Color color_{1, 1, 1, 1};
};

} // namespace engine
