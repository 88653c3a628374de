#pragma once
// UiFactory: the building blocks the screens are assembled from — placed
// rectangles, rounded cards, labels (plain or translated), chunky buttons
// with a darker side and a label, and pictures — so that every screen shares
// one look.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Zavik::UI {

/// Where an element sits: its anchor and pivot, the offset from the anchor, and its size.
struct Placement {
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 position{0, 0};
  engine::Vec2 size{100, 100};
};

/// The parts of a dialog made by UiFactory::Dialog.
struct DialogParts {
  engine::GameObject* root = nullptr; ///< carries the Popup
  engine::Popup* popup = nullptr;
  engine::Transform* card = nullptr; ///< the white card the content goes in
  engine::Text* title = nullptr;
  engine::Button* close = nullptr; ///< the round close button at the card's top right
};

class UiFactory {
public:
  /// A modal dialog: a rounded card of `size` in the middle of the screen with a translated
  /// title (none for an empty term) and a close button; it pops in and out.
  static DialogParts Dialog(engine::Scene& scene, engine::Transform* parent, std::string name,
                            engine::Vec2 size, std::string titleTerm);
  /// An element placed in `parent`'s rectangle.
  static engine::GameObject* Box(engine::Scene& scene, engine::Transform* parent, std::string name,
                                 const Placement& at, bool active = true);
  /// An element filling `parent` (insets left, bottom, right, top).
  static engine::GameObject* Fill(engine::Scene& scene, engine::Transform* parent, std::string name,
                                  bool active = true, float left = 0, float bottom = 0,
                                  float right = 0, float top = 0);
  /// A rounded card with a soft shadow on `go`.
  static engine::Image* Card(engine::GameObject& go, engine::Color color, float radius,
                             bool shadow = true);
  /// A label with `text`; size in canvas units.
  static engine::Text* Label(engine::Scene& scene, engine::Transform* parent, std::string name,
                             std::string text, float fontSize, engine::Color color,
                             const Placement& at);
  /// A label that shows the translation of `term` and follows language changes.
  static engine::Text* Term(engine::Scene& scene, engine::Transform* parent, std::string name,
                            std::string term, float fontSize, engine::Color color,
                            const Placement& at);
  /// A chunky rounded button (face colour, darker side, soft shadow) without content; it plays
  /// the click effect on every press (ButtonSePlayer).
  static engine::Button* Button(engine::Scene& scene, engine::Transform* parent, std::string name,
                                const Placement& at, engine::Color face, float radius);
  /// A picture (aspect kept) that takes no pointer hits.
  static engine::Image* Picture(engine::Scene& scene, engine::Transform* parent, std::string name,
                                engine::SpritePtr sprite, const Placement& at,
                                engine::Color tint = {1, 1, 1, 1});
  /// `c` with its red, green and blue scaled by `k` (a button's darker side).
  static engine::Color Shade(engine::Color c, float k);
};

} // namespace Zavik::UI
