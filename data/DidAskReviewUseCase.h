#pragma once

#include <memory>

#include "data/IUseCase.h"
#include "data/IUserRepository.h"

namespace Zavik {

/// DidAskReview on the player data.
class IDidAskReviewUseCase : public IUseCase<Unit, bool> {};

/// Forwards to IUserRepository::DidAskReview.
class DidAskReviewUseCase final : public IDidAskReviewUseCase {
public:
  explicit DidAskReviewUseCase(std::shared_ptr<IUserRepository> repository)
      : userRepository(std::move(repository)) {}
  bool Execute(Unit /*input*/) override { return userRepository->DidAskReview(); }

private:
  std::shared_ptr<IUserRepository> userRepository;
};

} // namespace Zavik
