#include "async/guardian.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "async/ui_pump.h"
#include "platform/ui_thread.h"

namespace vantor {
namespace {

using testing::PumpUntil;

class GuardianTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetUiThread();
    while (platform::ProcessPendingMessages()) {
    }
  }
};

TEST_F(GuardianTest, OnTheUiThreadQueueRunsAtOnceWhileAlive) {
  auto guardian = TNxGuardian::Create();
  EXPECT_TRUE(guardian->IsAlive());
  int runs = 0;
  guardian->Queue([&] { ++runs; });
  EXPECT_EQ(runs, 1);
  guardian->Dismiss();
  EXPECT_FALSE(guardian->IsAlive());
  guardian->Queue([&] { ++runs; });
  EXPECT_EQ(runs, 1);
}

TEST_F(GuardianTest, QueuedFromABackgroundThreadRunsOnTheUiThread) {
  Ref<INxGuardian> guardian = TNxGuardian::Create();
  std::thread::id ran_on;
  std::atomic<bool> ran{false};
  std::thread worker([&] {
    guardian->Queue([&] {
      ran_on = std::this_thread::get_id();
      ran = true;
    });
  });
  worker.join();
  EXPECT_FALSE(ran.load());  // nothing runs until the ui thread takes its turn
  ASSERT_TRUE(PumpUntil([&] { return ran.load(); }));
  EXPECT_EQ(ran_on, std::this_thread::get_id());
}

// The page pattern: a late result is queued, then the page goes away (dismissing
// and dropping its guardian) before the ui thread gets to it.
TEST_F(GuardianTest, AClosureQueuedBeforeDismissDoesNothingWhenItRunsAfter) {
  Ref<TNxGuardian> guardian = TNxGuardian::Create();
  // The task's context record holds the page's guardian.
  Ref<INxGuardian> context = guardian;
  bool touched_page = false;
  std::thread worker([&] { context->Queue([&] { touched_page = true; }); });
  worker.join();
  context.reset();
  EXPECT_EQ(guardian->RefCount(), 2);  // the page's and the queued wrapper's

  guardian->Dismiss();  // the page goes away
  ASSERT_TRUE(PumpUntil([&] { return guardian->RefCount() == 1; }));
  EXPECT_FALSE(touched_page);
}

}  // namespace
}  // namespace vantor
