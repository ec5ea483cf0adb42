#include "async/async.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "async/ui_pump.h"
#include "platform/ui_thread.h"

namespace vantor {
namespace {

using testing::PumpUntil;
constexpr auto kPatience = std::chrono::seconds(20);

class AsyncTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetUiThread(); }

  // Waits, off the ui thread's loop, for a future that delivers on its settling
  // thread.
  static TNxFutureResult Await(const Ref<INxFuture>& future) {
    auto settled = std::make_shared<std::promise<TNxFutureResult>>();
    future->OnCompleted([settled](const TNxFutureResult& r) { settled->set_value(r); });
    auto waiting = settled->get_future();
    if (waiting.wait_for(kPatience) != std::future_status::ready) {
      ADD_FAILURE() << "the task never settled";
      return {};
    }
    return waiting.get();
  }
};

// Signals when the closure that owns it is destroyed: for a task body, that is
// after the task thread left the body and its error handling.
std::shared_ptr<int> DestructionSignal(std::promise<void>& signal) {
  return std::shared_ptr<int>(new int(0), [&signal](int* p) {
    delete p;
    signal.set_value();
  });
}

TEST_F(AsyncTest, PromiseBodyRunsOnAThreadOfItsOwn) {
  const auto caller = std::this_thread::get_id();
  auto future = Async(
      [caller](const Ref<INxPromise>& p) { p->Resolve(std::this_thread::get_id() != caller); });
  TNxFutureResult result = Await(future);
  ASSERT_TRUE(result.IsResolved());
  EXPECT_TRUE(std::any_cast<bool>(result.Value()));
}

TEST_F(AsyncTest, AnExceptionInTheBodyBecomesARejectionWithItsMessage) {
  TNxFutureResult from_promise_body =
      Await(Async([](const Ref<INxPromise>&) { throw std::runtime_error("boom"); }));
  EXPECT_EQ(from_promise_body.Error(), "boom");

  TNxFutureResult from_future_body =
      Await(Async([]() -> Ref<INxFuture> { throw std::runtime_error("boom"); }));
  EXPECT_EQ(from_future_body.Error(), "boom");

  // Not a std::exception: still never leaves the thread, and the task does not
  // hang pending.
  TNxFutureResult from_other = Await(Async([](const Ref<INxPromise>&) { throw 42; }));
  EXPECT_EQ(from_other.Error(), "Unknown exception");
}

// Each task starts while the one before is still ending its thread. A runtime
// whose thread clean-up races with the next start loses a task now and then,
// more often on a busy machine; every one of them must settle.
TEST_F(AsyncTest, TasksStartedBackToBackAllSettle) {
  constexpr int kTasks = 400;
  for (int i = 0; i < kTasks; ++i) {
    TNxFutureResult result = Await(Async([i](const Ref<INxPromise>& p) {
      if (i % 2) throw std::runtime_error("odd");
      p->Resolve(i);
    }));
    ASSERT_FALSE(result.IsPending()) << "task " << i;
    if (i % 2) {
      ASSERT_EQ(result.Error(), "odd");
    } else {
      ASSERT_EQ(std::any_cast<int>(result.Value()), i);
    }
  }
}

TEST_F(AsyncTest, FutureBodySettlesAsTheInnerFuture) {
  TNxFutureResult resolved = Await(Async([]() -> Ref<INxFuture> {
    auto inner = TNxPromise::Create();
    inner->Resolve(std::string("payload"));
    return inner;
  }));
  EXPECT_EQ(std::any_cast<std::string>(resolved.Value()), "payload");

  TNxFutureResult rejected = Await(Async([]() -> Ref<INxFuture> {
    auto inner = TNxPromise::Create();
    inner->Reject("HTTP");
    return inner;
  }));
  EXPECT_EQ(rejected.Error(), "HTTP");

  TNxFutureResult none = Await(Async([]() -> Ref<INxFuture> { return nullptr; }));
  EXPECT_TRUE(none.IsRejected());
}

// The download page's pattern: Async -> Synchronized -> OnSuccess -> OnFailure.
TEST_F(AsyncTest, SynchronisedTaskHandlersRunOnTheUiThread) {
  for (bool succeed : {true, false}) {
    auto release = std::make_shared<std::promise<void>>();
    auto released = release->get_future().share();
    auto future = Async([released, succeed](const Ref<INxPromise>& p) {
      // Settle only after the handlers are attached, so they go through Synchronise.
      released.wait();
      if (succeed) {
        p->Resolve(std::string("ok"));
      } else {
        p->Reject("HTTP");
      }
    });
    std::thread::id handler_thread;
    std::atomic<bool> handled{false};
    future->Synchronized()
        ->OnSuccess([&](const std::any&) {
          handler_thread = std::this_thread::get_id();
          handled = true;
        })
        ->OnFailure([&](const std::string& text) {
          EXPECT_EQ(text, "HTTP");
          handler_thread = std::this_thread::get_id();
          handled = true;
        })
        ->OnCompleted([](const TNxFutureResult&) {});
    release->set_value();
    ASSERT_TRUE(PumpUntil([&] { return handled.load(); }));
    EXPECT_EQ(handler_thread, std::this_thread::get_id());
    EXPECT_EQ(future->Result().IsResolved(), succeed);
  }
}

// A handler that raises while delivered through Synchronise has its exception
// raised again on the task thread; the task machinery must keep it from ending
// the process there.
TEST_F(AsyncTest, ARaisingSynchronisedHandlerDoesNotEscapeTheTaskThread) {
  std::promise<void> task_thread_done;
  auto waiting_for_thread = task_thread_done.get_future();
  auto release = std::make_shared<std::promise<void>>();
  auto released = release->get_future().share();
  auto future =
      Async([released, signal = DestructionSignal(task_thread_done)](const Ref<INxPromise>& p) {
        released.wait();
        p->Resolve(1);
      });
  std::atomic<int> handled{0};
  future->Synchronized()->OnSuccess([&](const std::any&) {
    ++handled;
    throw std::runtime_error("handler forgot to catch");
  });
  release->set_value();
  ASSERT_TRUE(PumpUntil([&] {
    return waiting_for_thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }));
  EXPECT_EQ(handled.load(), 1);
  EXPECT_TRUE(future->Result().IsResolved());
}

TEST_F(AsyncTest, TheFutureOutlivesTheCallersReference) {
  std::promise<TNxFutureResult> settled;
  auto waiting = settled.get_future();
  {
    auto release = std::make_shared<std::promise<void>>();
    auto released = release->get_future().share();
    Async([released](const Ref<INxPromise>& p) {
      released.wait();
      p->Resolve(5);
    })->OnCompleted([&settled](const TNxFutureResult& r) { settled.set_value(r); });
    release->set_value();
  }
  ASSERT_EQ(waiting.wait_for(kPatience), std::future_status::ready);
  EXPECT_EQ(std::any_cast<int>(waiting.get().Value()), 5);
}

}  // namespace
}  // namespace vantor
