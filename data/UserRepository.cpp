/*
 * Builds the shared profile from stored values and writes later changes back under their keys.
 * Until LoadUser has run, adding an item, equipping a ground or selecting a country does nothing.
 */
#include "data/UserRepository.h"

#include "data/SaveDataExtension.h"
#include "data/SaveDataKeys.h"

namespace Zavik {

std::shared_ptr<User> UserRepository::LoadUser() {
  const int groundId = SaveDataExtension::LoadInt(SaveDataKeys::KEY_CURRENT_GROUND, 1);
  Common::List<int32_t> owned =
      SaveDataExtension::LoadList(SaveDataKeys::KEY_OWNED_ITEMS, MAX_OWNED_ITEM_SLOTS);
  // Stored values are taken as they are; a country outside the enumeration stays as stored.
  const auto country =
      static_cast<Constants::Country>(SaveDataExtension::LoadInt(SaveDataKeys::KEY_COUNTRY, 0));
  // Replaces the profile for every repository instance; pointers handed out earlier keep the old
  // object.
  _user = std::make_shared<User>(groundId, std::move(owned), country);
  // Must follow the assignment, since AddOwnedItem returns early without a profile. Item 10001
  // gives ground 10001 % 10000 = 1, the default ground above.
  if (_user->OwnedItemIds().Count() == 0) AddOwnedItem(User::DEFAULT_OWNED_GROUND_SHOP_ITEM_ID);
  return _user;
}

void UserRepository::AddOwnedItem(int itemId) {
  if (!_user || _user->OwnedItemIds().Contains(itemId)) return;
  _user->OwnedItemIds().Add(itemId);
  SaveDataExtension::SaveList(SaveDataKeys::KEY_OWNED_ITEMS, _user->OwnedItemIds(),
                              MAX_OWNED_ITEM_SLOTS);
}

void UserRepository::EquipGround(int groundId) {
  if (!_user || _user->CurrentGroundId().Value() == groundId) return;
  // Written before SetGroundId, whose flush then includes the new value.
  SaveDataExtension::SaveInt(SaveDataKeys::KEY_CURRENT_GROUND, groundId);
  _user->SetGroundId(groundId);
}

void UserRepository::SetDidAskReview(bool input) {
  SaveDataExtension::SaveInt(SaveDataKeys::KEY_DID_ASK_REVIEW, input ? 1 : 0);
}

void UserRepository::SelectCountry(Constants::Country country) {
  // Reselecting the current country neither writes nor notifies.
  if (!_user || _user->CurrentCountry().Value() == country) return;
  SaveDataExtension::SaveInt(SaveDataKeys::KEY_COUNTRY, static_cast<int32_t>(country));
  _user->SetCountry(country);
}

} // namespace Zavik
