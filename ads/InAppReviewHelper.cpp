#include "ads/InAppReviewHelper.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/services/ReviewService.h"

namespace Zavik {
namespace {
double g_timeout = InAppReviewHelper::DEFAULT_OPERATION_TIMEOUT_SECONDS;
bool g_askNext = false;
[[maybe_unused]] const bool kRegistered = engine::ProcessState::Register("review helper", [] {
  g_timeout = InAppReviewHelper::DEFAULT_OPERATION_TIMEOUT_SECONDS;
  g_askNext = false;
});
} // namespace

void InAppReviewHelper::SetOperationTimeout(double seconds) {
  g_timeout = seconds > 0 ? seconds : DEFAULT_OPERATION_TIMEOUT_SECONDS;
}

void InAppReviewHelper::SetAskAtNextGameOver(bool ask) {
  g_askNext = ask;
}

bool InAppReviewHelper::AskAtNextGameOver() {
  return g_askNext;
}

engine::Routine InAppReviewHelper::ShowReviewCoroutine() {
  co_yield ShowAndroidReviewPopup();
}

engine::Routine InAppReviewHelper::WaitFor(std::shared_ptr<engine::ReviewOperation> op,
                                           std::shared_ptr<engine::ReviewService> service) {
  // Counted on the main-loop clock, frame by frame, leaving out frames under the rating dialog.
  double waited = 0;
  while (!op->IsDone() && waited < g_timeout) {
    if (!service->DialogShowing()) waited += engine::Time::deltaTime();
    co_yield nullptr;
  }
}

engine::Routine InAppReviewHelper::ShowAndroidReviewPopup() {
  g_askNext = false; // the request is being made
  auto service = engine::ReviewService::Current();
  if (!service) co_return; // no review service on this device
  auto manager = service->CreateManager();
  auto request = manager->RequestReviewFlow();
  co_yield WaitFor(request, service);
  if (!request->IsDone() || request->Error() != 0) co_return;
  const std::optional<engine::ReviewInfo> info = request->Info();
  if (!info) co_return;
  auto launch = manager->LaunchReviewFlow(*info);
  co_yield WaitFor(launch, service);
  // The launch's error code is not examined: launched, failed or dismissed all end here.
}

} // namespace Zavik
