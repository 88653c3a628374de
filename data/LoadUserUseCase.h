/*
 * Loads the player profile through a shared repository and returns it.
 */
#pragma once

#include <memory>

#include "data/IUseCase.h"
#include "data/IUserRepository.h"

namespace Zavik {

/// LoadUser on the player data.
class ILoadUserUseCase : public IUseCase<Unit, std::shared_ptr<User>> {};

/// Forwards to IUserRepository::LoadUser.
class LoadUserUseCase final : public ILoadUserUseCase {
public:
  explicit LoadUserUseCase(std::shared_ptr<IUserRepository> repository)
      : userRepository(std::move(repository)) {}
  // Run this before relying on GetUser, which yields nullptr until the first load.
  std::shared_ptr<User> Execute(Unit /*input*/) override { return userRepository->LoadUser(); }

private:
  std::shared_ptr<IUserRepository> userRepository;
};

} // namespace Zavik
