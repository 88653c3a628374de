/*
 * Turns a country choice into a command object that hands it to the profile's repository, where
 * the store write and the change notification happen.
 */
#pragma once

#include <memory>

#include "data/Country.h"
#include "data/IUseCase.h"
#include "data/UserRepository.h"

namespace Zavik {

/// SelectCountry on the player data.
class ISelectCountryUseCase : public IUseCase<Constants::Country, Unit> {};

/// Forwards to UserRepository::SelectCountry.
class SelectCountryUseCase final : public ISelectCountryUseCase {
public:
  explicit SelectCountryUseCase(std::shared_ptr<UserRepository> repository)
      : userRepository(std::move(repository)) {}
  Unit Execute(Constants::Country country) override {
    // Choosing the country already selected ends inside the repository, with no write or
    // notification.
    userRepository->SelectCountry(country);
    return {};
  }

private:
  std::shared_ptr<UserRepository> userRepository;
};

} // namespace Zavik
