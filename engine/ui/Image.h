#pragma once
// Image: a sprite, or without one a filled shape (rectangle, rounded rectangle,
// circle), tinted by the colour. Optional soft drop shadow, outline and a
// "depth" edge under the shape give the game's chunky, friendly look.

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageShape { Rect, RoundedRect, Circle };

struct ShadowStyle {
  bool enabled = false;
  Color color{0, 0, 0, 0.28f};
  Vec2 offset{0, -10}; ///< canvas units, y up
  float softness = 18; ///< blur spread, canvas units
};

class Image : public Graphic {
public:
  Image() = default;
  explicit Image(Color c) { color_ = c; }

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
  /// Keeps the sprite's aspect ratio inside the rectangle.
  bool preserveAspect = false;
  /// Shape drawn when there is no sprite.
  ImageShape shape = ImageShape::Rect;
  /// Corner radius for RoundedRect, canvas units.
  float cornerRadius = 24;
  ShadowStyle shadow;
  /// Border drawn inside the shape (width 0: none).
  Color outlineColor{1, 1, 1, 1};
  float outlineWidth = 0;
  /// Height of a darker edge drawn under the shape (a button's side), canvas units.
  float depth = 0;
  /// Vertical blend towards this colour at the bottom (alpha 0: flat fill).
  Color gradientBottom{0, 0, 0, 0};

  /// Convenience: a rounded panel with a soft shadow.
  Image& Rounded(float radius, bool withShadow = true);

  void Populate(UiDrawContext& ctx) const override;

private:
  SpritePtr sprite_;
};

} // namespace engine
