#include "async/future.h"

#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "async/ui_pump.h"
#include "platform/ui_thread.h"

namespace vantor {
namespace {

using testing::PumpUntil;

class FutureTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetUiThread(); }
};

TEST(FutureResultTest, StatesAndReadingTheWrongMember) {
  TNxFutureResult pending;
  EXPECT_TRUE(pending.IsPending());
  EXPECT_FALSE(pending.IsResolved());
  EXPECT_FALSE(pending.IsRejected());

  auto resolved = TNxFutureResult::Resolved(std::string("payload"));
  EXPECT_TRUE(resolved.IsResolved());
  EXPECT_FALSE(resolved.IsPending());
  EXPECT_EQ(std::any_cast<std::string>(resolved.Value()), "payload");

  auto rejected = TNxFutureResult::Rejected("HTTP");
  EXPECT_TRUE(rejected.IsRejected());
  EXPECT_EQ(rejected.Error(), "HTTP");

  // Resolving with an empty value is still resolved, not pending.
  auto empty = TNxFutureResult::Resolved(std::any());
  EXPECT_TRUE(empty.IsResolved());
  EXPECT_FALSE(empty.Value().has_value());

  struct Case {
    const TNxFutureResult* result;
    bool read_value;
  };
  for (const Case& c : {Case{&resolved, false}, Case{&rejected, true}, Case{&pending, true},
                        Case{&pending, false}}) {
    try {
      if (c.read_value) {
        (void)c.result->Value();
      } else {
        (void)c.result->Error();
      }
      ADD_FAILURE() << "no exception";
    } catch (const EInvalidOperation& e) {
      EXPECT_STREQ(e.what(), "Invalid operation, Nullable type has no value");
    }
  }
}

TEST_F(FutureTest, AttachingToASettledFutureCallsAtOnceOnTheCallersThread) {
  auto promise = TNxPromise::Create();
  promise->Resolve(42);
  const auto caller = std::this_thread::get_id();
  int successes = 0, failures = 0, completions = 0;
  promise
      ->OnSuccess([&](const std::any& value) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_EQ(std::any_cast<int>(value), 42);
        ++successes;
      })
      ->OnFailure([&](const std::string&) { ++failures; })
      ->OnCompleted([&](const TNxFutureResult& result) {
        EXPECT_TRUE(result.IsResolved());
        ++completions;
      });
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(completions, 1);

  auto rejected = TNxPromise::Create();
  rejected->Reject("boom");
  rejected->OnSuccess([&](const std::any&) { ++successes; })
      ->OnFailure([&](const std::string& text) {
        EXPECT_EQ(text, "boom");
        ++failures;
      });
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 1);
}

TEST_F(FutureTest, SettlingDeliversSuccessOrFailureThenCompletedOnce) {
  struct Case {
    bool resolve;
    std::vector<std::string> expected;
  };
  for (const Case& c :
       {Case{true, {"success", "completed"}}, Case{false, {"failure", "completed"}}}) {
    auto promise = TNxPromise::Create();
    std::vector<std::string> calls;
    // Attached in the opposite order on purpose: delivery order is fixed.
    promise->OnCompleted([&](const TNxFutureResult&) { calls.push_back("completed"); })
        ->OnFailure([&](const std::string& text) {
          EXPECT_EQ(text, "lost");
          calls.push_back("failure");
        })
        ->OnSuccess([&](const std::any& value) {
          EXPECT_EQ(std::any_cast<bool>(value), true);
          calls.push_back("success");
        });
    EXPECT_TRUE(calls.empty());
    if (c.resolve) {
      promise->Resolve(true);
    } else {
      promise->Reject("lost");
    }
    EXPECT_EQ(calls, c.expected);
    // A second settlement changes nothing and delivers nothing again.
    promise->Reject("later");
    promise->Resolve(false);
    EXPECT_EQ(calls, c.expected);
    EXPECT_EQ(promise->Result().IsResolved(), c.resolve);
  }
}

TEST_F(FutureTest, DeliveredCallbacksAreDropped) {
  auto promise = TNxPromise::Create();
  auto held = std::make_shared<int>(1);
  std::weak_ptr<int> watch = held;
  promise->OnSuccess([held](const std::any&) {})
      ->OnFailure([held](const std::string&) {})
      ->OnCompleted([held](const TNxFutureResult&) {});
  held.reset();
  EXPECT_FALSE(watch.expired());
  promise->Resolve(1);
  // The failure callback did not apply but goes as well.
  EXPECT_TRUE(watch.expired());
}

TEST_F(FutureTest, EverySuccessCallbackIsKeptNotOnlyTheLast) {
  auto promise = TNxPromise::Create();
  int first = 0, second = 0;
  promise->OnSuccess([&](const std::any&) { ++first; });
  // Then_ attaches its own success callback to the same future.
  auto next = promise->Then_([](const std::any& v) {
    auto inner = TNxPromise::Create();
    inner->Resolve(std::any_cast<int>(v) + 1);
    return Ref<INxFuture>(inner);
  });
  promise->OnSuccess([&](const std::any&) { ++second; });
  promise->Resolve(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(std::any_cast<int>(next->Result().Value()), 2);
}

TEST_F(FutureTest, CallbackAttachedDuringDeliveryRunsAfterItOnce) {
  auto promise = TNxPromise::Create();
  std::vector<std::string> calls;
  promise->OnSuccess([&](const std::any&) {
    calls.push_back("success");
    promise->OnCompleted([&](const TNxFutureResult&) { calls.push_back("late completed"); });
    promise->OnSuccess([&](const std::any&) { calls.push_back("late success"); });
  });
  promise->OnCompleted([&](const TNxFutureResult&) { calls.push_back("completed"); });
  promise->Resolve(0);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"success", "completed", "late success", "late completed"}));
  promise->OnCompleted([&](const TNxFutureResult&) { calls.push_back("after"); });
  EXPECT_EQ(calls.back(), "after");
  EXPECT_EQ(calls.size(), 5u);
}

TEST_F(FutureTest, ACallbackThatRaisesDoesNotStopTheOthersAndReachesTheSettler) {
  auto promise = TNxPromise::Create();
  int completions = 0;
  promise->OnSuccess([](const std::any&) { throw std::runtime_error("handler failed"); })
      ->OnCompleted([&](const TNxFutureResult&) { ++completions; });
  try {
    promise->Resolve(1);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "handler failed");
  }
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(promise->Result().IsResolved());
}

TEST_F(FutureTest, AttachingAndSettlingOnTwoThreadsDeliverEachCallbackExactlyOnce) {
  for (int round = 0; round < 300; ++round) {
    auto promise = TNxPromise::Create();
    std::atomic<int> successes{0}, completions{0}, failures{0};
    std::atomic<bool> go{false};
    std::thread settler([&] {
      while (!go.load()) std::this_thread::yield();
      promise->Resolve(round);
    });
    go = true;
    promise->OnSuccess([&](const std::any&) { ++successes; });
    promise->OnFailure([&](const std::string&) { ++failures; });
    promise->OnCompleted([&](const TNxFutureResult&) { ++completions; });
    settler.join();
    ASSERT_EQ(successes.load(), 1) << "round " << round;
    ASSERT_EQ(completions.load(), 1) << "round " << round;
    ASSERT_EQ(failures.load(), 0) << "round " << round;
  }
}

TEST_F(FutureTest, SynchronisedFutureRunsHandlersOnTheUiThreadBeforeResolveReturns) {
  auto promise = TNxPromise::Create();
  const auto ui_thread = std::this_thread::get_id();
  std::thread::id success_thread, completed_thread;
  std::atomic<bool> handlers_done{false}, resolve_returned{false};
  bool handlers_done_when_resolve_returned = false;
  promise->Synchronized()
      ->OnSuccess([&](const std::any& value) {
        success_thread = std::this_thread::get_id();
        EXPECT_EQ(std::any_cast<int>(value), 7);
        EXPECT_FALSE(resolve_returned.load());
      })
      ->OnCompleted([&](const TNxFutureResult&) {
        completed_thread = std::this_thread::get_id();
        handlers_done = true;
      });
  std::thread settler([&] {
    promise->Resolve(7);
    handlers_done_when_resolve_returned = handlers_done.load();
    resolve_returned = true;
  });
  const bool returned = PumpUntil([&] { return resolve_returned.load(); });
  settler.join();
  ASSERT_TRUE(returned);
  EXPECT_EQ(success_thread, ui_thread);
  EXPECT_EQ(completed_thread, ui_thread);
  EXPECT_TRUE(handlers_done_when_resolve_returned);
}

// The ui thread attaches while a task thread is settling and waits in
// Synchronise for it: the late callbacks join the pending delivery on the ui
// thread instead of running at once ahead of the earlier one.
TEST_F(FutureTest, AttachingWhileASynchronisedDeliveryWaitsJoinsIt) {
  auto promise = TNxPromise::Create();
  std::vector<std::string> calls;
  std::vector<std::thread::id> threads;
  auto record = [&](const char* name) {
    calls.push_back(name);
    threads.push_back(std::this_thread::get_id());
  };
  promise->Synchronized()->OnSuccess([&](const std::any&) { record("early success"); });
  std::atomic<bool> resolve_returned{false};
  std::thread settler([&] {
    promise->Resolve(1);
    resolve_returned = true;
  });
  // The result is stored before the delivery is handed to the ui thread, which
  // is this one, and it has not taken its turn yet.
  while (!promise->Result().IsResolved()) std::this_thread::yield();
  promise->OnCompleted([&](const TNxFutureResult&) { record("late completed"); });
  promise->OnSuccess([&](const std::any&) { record("late success"); });
  promise->OnFailure([&](const std::string&) { record("late failure"); });
  EXPECT_TRUE(calls.empty());
  const bool returned = PumpUntil([&] { return resolve_returned.load(); });
  settler.join();
  ASSERT_TRUE(returned);
  EXPECT_EQ(calls, (std::vector<std::string>{"early success", "late success", "late completed"}));
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(FutureTest, SynchronisedHandlerExceptionIsRaisedAgainOnTheSettlingThread) {
  auto promise = TNxPromise::Create();
  std::thread::id handler_thread;
  promise->Synchronized()->OnFailure([&](const std::string&) {
    handler_thread = std::this_thread::get_id();
    throw std::runtime_error("dialog failed");
  });
  std::atomic<bool> done{false};
  std::string seen_on_settler;
  std::thread settler([&] {
    try {
      promise->Reject("HTTP");
    } catch (const std::exception& e) {
      seen_on_settler = e.what();
    }
    done = true;
  });
  const bool finished = PumpUntil([&] { return done.load(); });
  settler.join();
  ASSERT_TRUE(finished);
  EXPECT_EQ(handler_thread, std::this_thread::get_id());
  EXPECT_EQ(seen_on_settler, "dialog failed");
}

TEST_F(FutureTest, ThenFollowsTheContinuationsFuture) {
  struct Case {
    const char* name;
    bool source_resolves;
    std::function<Ref<INxFuture>(const std::any&)> continuation;
    bool expect_called;
    bool expect_resolved;
    std::string expected;  // the value (as text) or the error
  };
  auto settled = [](bool resolve, std::string text) {
    auto p = TNxPromise::Create();
    if (resolve) {
      p->Resolve(text);
    } else {
      p->Reject(text);
    }
    return Ref<INxFuture>(p);
  };
  const std::vector<Case> cases = {
      {"value passes through", true,
       [&](const std::any& v) { return settled(true, std::any_cast<std::string>(v) + "!"); }, true,
       true, "in!"},
      {"inner rejection", true, [&](const std::any&) { return settled(false, "inner"); }, true,
       false, "inner"},
      {"continuation raises", true,
       [](const std::any&) -> Ref<INxFuture> { throw std::runtime_error("cont"); }, true, false,
       "cont"},
      {"source rejected", false, [&](const std::any&) { return settled(true, "x"); }, false, false,
       "in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool called = false;
    auto source = TNxPromise::Create();
    auto next = source->Then_(TNxThenCallback([&](const std::any& v) {
      called = true;
      return c.continuation(v);
    }));
    EXPECT_TRUE(next->Result().IsPending());
    if (c.source_resolves) {
      source->Resolve(std::string("in"));
    } else {
      source->Reject("in");
    }
    EXPECT_EQ(called, c.expect_called);
    TNxFutureResult result = next->Result();
    ASSERT_EQ(result.IsResolved(), c.expect_resolved);
    EXPECT_EQ(c.expect_resolved ? std::any_cast<std::string>(result.Value()) : result.Error(),
              c.expected);
  }
}

TEST_F(FutureTest, ThenOnAnAlreadyRejectedFutureRejectsWithTheSameText) {
  auto source = TNxPromise::Create();
  source->Reject("HTTP");
  bool called = false;
  auto next = source->Then_([&](const Ref<INxPromise>& p, const std::any&) {
    called = true;
    p->Resolve(1);
  });
  EXPECT_FALSE(called);
  EXPECT_EQ(next->Result().Error(), "HTTP");
}

TEST_F(FutureTest, ThenWithAPromiseContinuation) {
  auto source = TNxPromise::Create();
  auto doubled = source->Then_(
      [](const Ref<INxPromise>& p, const std::any& v) { p->Resolve(std::any_cast<int>(v) * 2); });
  auto raising = source->Then_(
      [](const Ref<INxPromise>&, const std::any&) { throw std::runtime_error("no way"); });
  source->Resolve(21);
  EXPECT_EQ(std::any_cast<int>(doubled->Result().Value()), 42);
  EXPECT_EQ(raising->Result().Error(), "no way");
}

}  // namespace
}  // namespace vantor
