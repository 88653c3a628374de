#pragma once

#include <memory>

#include "data/Country.h"
#include "data/User.h"

namespace Zavik {

/// Reads and changes the shared player profile.
class IUserRepository {
public:
  virtual ~IUserRepository() = default;
  /// Builds the shared profile from the store and returns it.
  virtual std::shared_ptr<User> LoadUser() = 0;
  /// Does nothing (kept for the interface's users).
  virtual void SaveUser(int clearedLevel) = 0;
  /// The shared profile; nullptr before the first LoadUser.
  virtual std::shared_ptr<User> GetUser() = 0;
  /// Appends `itemId` to the owned items and stores them, unless already owned.
  virtual void AddOwnedItem(int itemId) = 0;
  /// Equips a different ground: stores it, notifies and flushes; nothing for the current one.
  virtual void EquipGround(int myCharaId) = 0;
  /// Always true.
  virtual bool DidAskReview() = 0;
  /// Stores the review flag (no flush).
  virtual void SetDidAskReview(bool input) = 0;
  /// Selects a different country: stores it, notifies and flushes; nothing for the current one.
  virtual void SelectCountry(Constants::Country country) = 0;
};

} // namespace Zavik
