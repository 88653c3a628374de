/*
 * Wraps the saving of a cleared level as a command object, so that a caller depends on the
 * abstract use case and not on the repository.
 */
#pragma once

#include <memory>

#include "data/IUseCase.h"
#include "data/IUserRepository.h"

namespace Zavik {

/// SaveUser on the player data.
class ISaveUserUseCase : public IUseCase<int, Unit> {};

/// Forwards to IUserRepository::SaveUser.
class SaveUserUseCase final : public ISaveUserUseCase {
public:
  explicit SaveUserUseCase(std::shared_ptr<IUserRepository> repository)
      : userRepository(std::move(repository)) {}
  Unit Execute(int clearedLevel) override {
    // Dereferenced unchecked, so the constructor must be given a non-null repository.
    userRepository->SaveUser(clearedLevel);
    return {};
  }

private:
  std::shared_ptr<IUserRepository> userRepository;
};

} // namespace Zavik
