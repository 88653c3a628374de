/*
 * Equips a ground by passing its id to the player profile's repository.
 */
#pragma once

#include <memory>

#include "data/IUseCase.h"
#include "data/UserRepository.h"

namespace Zavik {

/// EquipGround on the player data.
class IEquipGroundUseCase : public IUseCase<int, Unit> {};

/// Forwards to UserRepository::EquipGround.
class EquipGroundUseCase final : public IEquipGroundUseCase {
public:
  // Takes the concrete UserRepository, so a pointer to IUserRepository does not convert to this
  // parameter.
  explicit EquipGroundUseCase(std::shared_ptr<UserRepository> repository)
      : userRepository(std::move(repository)) {}
  Unit Execute(int gourndId) override {
    userRepository->EquipGround(gourndId);
    return {};
  }

private:
  std::shared_ptr<UserRepository> userRepository;
};

} // namespace Zavik
