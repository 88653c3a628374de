#include "ads/InAppReviewHelper.h"

namespace Zavik {

engine::Routine InAppReviewHelper::ShowReviewCoroutine() {
  co_yield ShowAndroidReviewPopup();
}

engine::Routine InAppReviewHelper::ShowAndroidReviewPopup() {
  // No review service here: the request reports an error, and the routine ends silently.
  co_return;
}

} // namespace Zavik
