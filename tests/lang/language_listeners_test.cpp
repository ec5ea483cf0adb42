#include "lang/language_listeners.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vantor {
namespace {

class LanguageListenersTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLanguageListenersForTesting(); }
  void TearDown() override { ResetLanguageListenersForTesting(); }
  std::string log_;
};

TEST_F(LanguageListenersTest, RegisteringRunsTheHandlerAtOnceUnlessSuspended) {
  int a = 0;
  int b = 0;
  RegisterLanguageListener(&a, [&] { ++a; });
  EXPECT_EQ(a, 1);
  BeginLanguageUpdate();
  RegisterLanguageListener(&b, [&] { ++b; });
  EXPECT_EQ(b, 0);
  EndLanguageUpdate(false);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  NotifyLanguageListeners();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

TEST_F(LanguageListenersTest, HandlersRunInSubscriptionOrderAndAFailureIsSwallowed) {
  int x = 0;
  RegisterLanguageListener(&x, [&] { log_ += "1"; });
  RegisterLanguageListener(&x, [&] {
    log_ += "2";
    throw std::runtime_error("broken form");
  });
  RegisterLanguageListener(nullptr, [&] { log_ += "3"; });
  EXPECT_EQ(log_, "123");
  log_.clear();
  NotifyLanguageListeners();
  EXPECT_EQ(log_, "123");

  UnregisterLanguageListener(&x);  // both pairs of the instance
  log_.clear();
  NotifyLanguageListeners();
  EXPECT_EQ(log_, "3");
}

TEST_F(LanguageListenersTest, SuspensionNestsAndTheOutermostEndNotifies) {
  int calls = 0;
  LanguageListener listener([&] { ++calls; });
  ASSERT_EQ(calls, 1);
  BeginLanguageUpdate();
  BeginLanguageUpdate();
  NotifyLanguageListeners();  // suspended: nothing
  EndLanguageUpdate(true);    // inner: still suspended
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(LanguageUpdateSuspended());
  EndLanguageUpdate(false);  // outer: the inner request is honoured
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(LanguageUpdateSuspended());

  BeginLanguageUpdate();
  EndLanguageUpdate(false);
  EXPECT_EQ(calls, 2);
  EndLanguageUpdate(true);  // not suspended: notifies
  EXPECT_EQ(calls, 3);
}

TEST_F(LanguageListenersTest, HandlersMayUnsubscribeThemselvesAndOthersDuringARound) {
  LanguageListener second;
  LanguageListener first([&] {
    log_ += "1";
    second.Reset();
  });
  second = LanguageListener([&] { log_ += "2"; });
  LanguageListener third([&] { log_ += "3"; });
  log_.clear();
  NotifyLanguageListeners();
  EXPECT_EQ(log_, "13");
  EXPECT_EQ(LanguageListenerCount(), 2u);
}

TEST_F(LanguageListenersTest, ScopedListenerUnsubscribesOnDestruction) {
  int calls = 0;
  {
    LanguageListener listener([&] { ++calls; });
    LanguageListener moved = std::move(listener);
    EXPECT_FALSE(listener.Active());
    EXPECT_EQ(LanguageListenerCount(), 1u);
  }
  EXPECT_EQ(LanguageListenerCount(), 0u);
  NotifyLanguageListeners();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace vantor
