#pragma once
// InAppReviewHelper: asks the platform's review service (engine/services/
// ReviewService) for a store review: request a review flow and, if granted,
// launch it. Each answer of the service is awaited at most a capped time (the
// time the player spends in the rating dialog does not count), so a service
// that never answers cannot hold the end-of-game sequence; the routine always
// ends normally.

#include <memory>

#include "engine/task/Routine.h"

namespace engine {
class ReviewOperation;
class ReviewService;
} // namespace engine

namespace Zavik {

class InAppReviewHelper {
public:
  InAppReviewHelper() = delete;
  /// Seconds each service operation is awaited at most.
  static constexpr double DEFAULT_OPERATION_TIMEOUT_SECONDS = 10.0;

  /// The review request as a step-wise routine; it always ends normally.
  static engine::Routine ShowReviewCoroutine();

  /// Replaces the cap on each operation's wait (tests); <= 0 restores the default.
  static void SetOperationTimeout(double seconds);
  /// Makes the asked-review check answer "not asked" until the next request has been made
  /// (--review-ask, the debug panel); not stored.
  static void SetAskAtNextGameOver(bool ask);
  static bool AskAtNextGameOver();

private:
  static engine::Routine ShowAndroidReviewPopup();
  static engine::Routine WaitFor(std::shared_ptr<engine::ReviewOperation> op,
                                 std::shared_ptr<engine::ReviewService> service);
};

} // namespace Zavik
