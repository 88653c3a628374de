/*
 * Wraps the recording of the review flag as a command object, with Unit standing in for a result.
 */
#pragma once

#include <memory>

#include "data/IUseCase.h"
#include "data/IUserRepository.h"

namespace Zavik {

/// SetDidAskReview on the player data.
class ISetAskReviewUseCase : public IUseCase<bool, Unit> {};

/// Forwards to IUserRepository::SetDidAskReview.
class SetAskReviewUseCase final : public ISetAskReviewUseCase {
public:
  explicit SetAskReviewUseCase(std::shared_ptr<IUserRepository> repository)
      : userRepository(std::move(repository)) {}
  Unit Execute(bool input) override {
    userRepository->SetDidAskReview(input);
    return {};
  }

private:
  // Shared ownership keeps the repository alive for as long as this use case exists.
  std::shared_ptr<IUserRepository> userRepository;
};

} // namespace Zavik
