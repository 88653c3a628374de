#pragma once
// UiSprites: the pictures the screens show — loaded from the assets folder
// once and shared — and the few icons drawn at run time (gear, turn arrow)
// that have no picture file.

#include <string>
#include <string_view>

#include "engine/ui/Sprite.h"
#include "game/CountryModel.h"

namespace Zavik::UI {

class UiSprites {
public:
  /// The picture at `relativePath` under the assets folder, cached; nullptr (logged) if missing.
  static engine::SpritePtr Get(std::string_view relativePath);
  /// The country's icon: the model's Icon (an assets path, or a bare name under images/flags/),
  /// else images/flags/<Country>.png.
  static engine::SpritePtr CountryIcon(const CountryModel& model);
  /// The coin picture.
  static engine::SpritePtr Coin();
  /// A white gear on transparent ground (tinted by the image colour).
  static engine::SpritePtr Gear();
  /// A white circular arrow turning clockwise.
  static engine::SpritePtr TurnArrow();
  /// Forgets every cached picture (tests that switch assets folders).
  static void Clear();
};

} // namespace Zavik::UI
