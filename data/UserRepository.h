#pragma once
// UserRepository: every instance works on the one process-wide profile.

#include "data/IUserRepository.h"

namespace Zavik {

class UserRepository final : public IUserRepository {
public:
  UserRepository() = default;
  std::shared_ptr<User> LoadUser() override;
  void SaveUser(int clearedLevel) override {}
  std::shared_ptr<User> GetUser() override { return _user; }
  void AddOwnedItem(int itemId) override;
  void EquipGround(int groundId) override;
  bool DidAskReview() override { return true; }
  void SetDidAskReview(bool input) override;
  void SelectCountry(Constants::Country country) override;

  /// The most slots a stored owned-items list may have: far more than any shop catalogue
  /// sells, so that only a list the game never wrote is kept aside as damaged.
  static constexpr int32_t MAX_OWNED_ITEM_SLOTS = 1024;

private:
  // A repeated LoadUser puts a new object here; pointers handed out earlier still refer to the
  // previous one.
  static inline std::shared_ptr<User> _user;
};

} // namespace Zavik
