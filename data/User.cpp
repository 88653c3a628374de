/*
 * Updates the live profile and flushes the preference store. The setters write no key themselves,
 * so the caller must store the new value first for the flush to include it.
 */
#include "data/User.h"

#include "data/SaveDataExtension.h"
#include "data/SaveDataKeys.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Zavik {

User::User(int groundId, Common::List<int32_t> ownedItems, Constants::Country country)
    : _currentGroundId(groundId), currentCountry(country), ownedItemIds(std::move(ownedItems)) {}

void User::SetGroundId(int groundId) {
  _currentGroundId.SetValue(groundId);
  Save();
}

void User::SetCountry(Constants::Country country) {
  currentCountry.SetValue(country);
  Save();
}

bool User::IsOwned(const ShopItemData& itemData) const {
  return ownedItemIds.Contains(itemData.Id);
}

void User::SetBestScore(Constants::Country country, int val) {
  // Replaces the stored count without comparing, so the caller decides whether `val` is a new
  // best.
  SaveDataExtension::SaveInt(SaveDataKeys::GetScoreKey(country), val);
  Save();
}

int User::GetBestScore(Constants::Country country) {
  return SaveDataExtension::LoadInt(SaveDataKeys::GetScoreKey(country), 0);
}

void User::Save() {
  engine::PlayerPrefs::Save();
}

} // namespace Zavik
