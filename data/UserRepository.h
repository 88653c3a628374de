/*
 * Gives access to the shared profile, which stays null until LoadUser has run on some instance.
 */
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

private:
  // A repeated LoadUser puts a new object here; pointers handed out earlier still refer to the
  // previous one.
  static inline std::shared_ptr<User> _user;
};

} // namespace Zavik
