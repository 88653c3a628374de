#pragma once
// UiSprites: the pictures the screens show — loaded from the assets folder
// once and shared through engine::SpriteCache — and the few icons drawn at run time (gear, turn
// arrow) that have no picture file.

#include "engine/ui/Sprite.h"
#include "game/CountryModel.h"

namespace Zavik::UI {

class UiSprites {
public:
  /// The country's icon (CountryModel::IconPath).
  static engine::SpritePtr CountryIcon(const CountryModel& model);
  /// The coin picture.
  static engine::SpritePtr Coin();
  /// A white gear on transparent ground (tinted by the image colour).
  static engine::SpritePtr Gear();
  /// A white circular arrow turning clockwise.
  static engine::SpritePtr TurnArrow();
  /// A five-pointed star, point up (white: tinted by the image).
  static engine::SpritePtr Star();
};

} // namespace Zavik::UI
