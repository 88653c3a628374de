#pragma once
// InAppReviewHelper: asks the platform's review service for a store review.
// The desktop build has no review service: the request is refused at once,
// which ends the routine without a dialog, as on a device without a store.

#include "engine/task/Routine.h"

namespace Zavik {

class InAppReviewHelper {
public:
  InAppReviewHelper() = delete;
  /// The review request as a step-wise routine; it always ends normally.
  static engine::Routine ShowReviewCoroutine();

private:
  static engine::Routine ShowAndroidReviewPopup();
};

} // namespace Zavik
