#pragma once

#include <memory>

#include "data/IUseCase.h"
#include "data/IUserRepository.h"

namespace Zavik {

/// GetUser on the player data.
class IGetUserUseCase : public IUseCase<Unit, std::shared_ptr<User>> {};

/// Forwards to IUserRepository::GetUser.
class GetUserUseCase final : public IGetUserUseCase {
public:
  explicit GetUserUseCase(std::shared_ptr<IUserRepository> repository)
      : userRepository(std::move(repository)) {}
  std::shared_ptr<User> Execute(Unit /*input*/) override { return userRepository->GetUser(); }

private:
  /// Leaves the repository unset; nothing constructs a use case this way.
  GetUserUseCase() = default;

  std::shared_ptr<IUserRepository> userRepository;
};

} // namespace Zavik
