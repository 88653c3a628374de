// The review routine over the local review service: refused, granted (the dialog, answered),
// over the quota, two runs, and a service that never answers.

#include "ads/InAppReviewHelper.h"
#include "AdsHarness.h"
#include "engine/services/ReviewService.h"
#include "engine/task/Routine.h"

namespace Zavik::Test {
namespace {

class ReviewRun : public AdsHarness {
protected:
  std::shared_ptr<engine::ReviewService> service;
  void Use(engine::ReviewMode mode, int latencyMs = 100) {
    Start();
    service = engine::ReviewService::Create({mode, latencyMs, true});
    engine::ReviewService::Install(service);
  }
  void TearDown() override {
    engine::ReviewService::Install(nullptr);
    service.reset();
    AdsHarness::TearDown();
  }
  /// Runs the routine; returns the frames it took, or -1 past `limit`.
  int RunReview(int limit = 2000, std::function<void(int)> eachFrame = {}) {
    auto ended = std::make_shared<bool>(false);
    engine::StartTask("review", [ended]() -> engine::Task<void> {
      co_await engine::RunRoutine(InAppReviewHelper::ShowReviewCoroutine());
      *ended = true;
    });
    for (int f = 0; f < limit; ++f) {
      if (*ended) return f;
      if (eachFrame) eachFrame(f);
      Frames(1);
    }
    return *ended ? limit : -1;
  }
};

TEST_F(ReviewRun, ARefusedRequestEndsWithoutADialog) {
  Use(engine::ReviewMode::Refuse);
  bool dialog = false;
  const int frames = RunReview(600, [&](int) { dialog |= service->DialogShowing(); });
  EXPECT_GE(frames, 6);
  EXPECT_LT(frames, 20) << "ends right after the request completes";
  EXPECT_FALSE(dialog);
}

TEST_F(ReviewRun, AGrantedFlowShowsTheDialogAndEndsOnTheAnswer) {
  Use(engine::ReviewMode::Ok);
  int shownAt = -1;
  // The player takes 20 s (more than the cap) over the dialog: that time does not count.
  const int frames = RunReview(3000, [&](int f) {
    if (service->DialogShowing() && shownAt < 0) shownAt = f;
    if (shownAt >= 0 && f == shownAt + 1200) service->Answer(0);
  });
  ASSERT_GE(shownAt, 0);
  EXPECT_GT(frames, shownAt + 1200);
  EXPECT_LT(frames, shownAt + 1210);
  EXPECT_EQ(service->LastAnswer(), 0);
}

TEST_F(ReviewRun, OverTheQuotaTheLaunchCompletesAndNothingIsShown) {
  Use(engine::ReviewMode::Quota);
  bool dialog = false;
  EXPECT_GE(RunReview(600, [&](int) { dialog |= service->DialogShowing(); }), 0);
  EXPECT_FALSE(dialog);
}

TEST_F(ReviewRun, EachRunMakesItsOwnManagerAndRequest) {
  Use(engine::ReviewMode::Quota);
  ASSERT_GE(RunReview(), 0);
  ASSERT_GE(RunReview(), 0);
  EXPECT_EQ(service->ManagersCreated(), 2);
}

TEST_F(ReviewRun, AServiceThatNeverAnswersIsAwaitedAtMostTheCap) {
  Use(engine::ReviewMode::Ok, 3'600'000); // answers in an hour
  InAppReviewHelper::SetOperationTimeout(2.0);
  const int frames = RunReview(600);
  EXPECT_GE(frames, 119);
  EXPECT_LE(frames, 125);
}

TEST_F(ReviewRun, AskingAtTheNextGameOverLastsUntilTheRequest) {
  Use(engine::ReviewMode::Refuse);
  InAppReviewHelper::SetAskAtNextGameOver(true);
  ASSERT_GE(RunReview(), 0);
  EXPECT_FALSE(InAppReviewHelper::AskAtNextGameOver());
}

} // namespace
} // namespace Zavik::Test
