// The main-loop queue: posts from other threads run on the next drain, in order, and only while
// their target lives and the runtime has not gone.

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "tests/support/ProcessReset.h"

using engine::MainThreadQueue;

TEST(MainThreadQueue, PostsFromAnotherThreadRunOnTheDrainInOrder) {
  Zavik::TestSupport::ProcessStateScope reset;
  auto target = std::make_shared<int>(0);
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  std::thread poster([&] {
    // Each closure keeps its own copy of i, because the loop is over by the time the closures run
    // on the drain.
    for (int i = 0; i < 3; ++i)
      MainThreadQueue::Post(target, [&, i] {
        ran.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
  });
  // With the poster finished, all three posts are queued before the drain, and only this thread
  // touches the two vectors.
  poster.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs before the drain";
  MainThreadQueue::Drain();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(MainThreadQueue, DropsPostsWhoseTargetOrRuntimeIsGone) {
  Zavik::TestSupport::ProcessStateScope reset;
  int ran = 0;
  auto target = std::make_shared<int>(0);
  MainThreadQueue::Post(target, [&] { ++ran; });
  // This was the only owner, so the int is gone while its post is still queued.
  target.reset();
  MainThreadQueue::Drain();
  EXPECT_EQ(ran, 0) << "target gone before the drain";

  auto live = std::make_shared<int>(0);
  MainThreadQueue::Post(live, [&] { ++ran; });
  // The live target rules out the other reason for a drop: one post is queued before the close and
  // one comes after it, and neither may run.
  MainThreadQueue::Close();
  MainThreadQueue::Post(live, [&] { ++ran; });
  MainThreadQueue::Drain();
  EXPECT_EQ(ran, 0) << "queued before and posted after the runtime went";
  EXPECT_EQ(MainThreadQueue::Pending(), 0u);
}
