#pragma once
// ShopItemData: one article of the shop catalogue (a plain authored record).
// It sits with the player data because the profile's ownership test reads it.

#include <cstdint>
#include <string>
#include <string_view>

namespace Zavik {

struct ShopItemData {
  /// What kind of article it is; stored as a 32-bit integer.
  enum class ItemTypes : int32_t { Ground = 0 };

  /// The article's id; the profile's owned-item list stores it.
  int Id = 0;
  /// Price in coins.
  int Price = 0;
  /// The authored name; not displayed.
  std::string Name;
  /// The picture shown in the shop (sprite asset name).
  std::string Icon;
  ItemTypes ItemType = ItemTypes::Ground;

  /// For a ground article, the ground it stands for: Id modulo 10000 (keeping Id's sign, as
  /// C++'s % does); 0 for any other kind.
  int ToGroundId() const { return ItemType == ItemTypes::Ground ? Id % 10000 : 0; }
  /// "<Name> (ShopItemData)", the text form messages show.
  std::string ToString() const { return Name + " (ShopItemData)"; }
};

/// The enumerator's name ("Ground"); empty text for a value outside the enum.
constexpr std::string_view EnumName(ShopItemData::ItemTypes type) {
  return type == ShopItemData::ItemTypes::Ground ? "Ground" : "";
}

} // namespace Zavik
