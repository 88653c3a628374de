/*
 * Adds an item to the player's owned items by passing its id on to a shared repository.
 */
#pragma once

#include <memory>

#include "data/IUseCase.h"
#include "data/IUserRepository.h"

namespace Zavik {

/// AddOwnedItem on the player data.
class IAddItemUseCase : public IUseCase<int, Unit> {};

/// Forwards to IUserRepository::AddOwnedItem.
class AddItemUseCase final : public IAddItemUseCase {
public:
  explicit AddItemUseCase(std::shared_ptr<IUserRepository> repository)
      : userRepository(std::move(repository)) {}
  Unit Execute(int itemId) override {
    // The repository skips an owned id, and the caller gets Unit either way.
    userRepository->AddOwnedItem(itemId);
    return {};
  }

private:
  std::shared_ptr<IUserRepository> userRepository;
};

} // namespace Zavik
