#include "platform/ui_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vantor::platform {
namespace {

class UiThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUiThread();
    while (ProcessPendingMessages()) {
    }
  }
};

TEST_F(UiThreadTest, OnTheUiThreadBothRunAtOnce) {
  EXPECT_TRUE(IsUiThread());
  std::vector<int> order;
  Synchronise([&] { order.push_back(1); });
  Queue([&] { order.push_back(2); });
  order.push_back(3);
  EXPECT_EQ((std::vector<int>{1, 2, 3}), order);
  EXPECT_FALSE(ProcessPendingMessages());
}

TEST_F(UiThreadTest, SynchroniseRunsOnTheUiThreadAndWaits) {
  const auto ui_id = std::this_thread::get_id();
  std::vector<std::string> log;
  std::thread worker([&] {
    EXPECT_FALSE(IsUiThread());
    int value = 0;
    Synchronise([&] {
      EXPECT_EQ(ui_id, std::this_thread::get_id());
      value = 42;
      log.push_back("sync");
    });
    EXPECT_EQ(42, value);  // the closure has run by the time Synchronise returns
    Queue([] { Quit(6); });
  });
  EXPECT_EQ(6, RunMessageLoop());
  worker.join();
  EXPECT_EQ(std::vector<std::string>{"sync"}, log);
}

TEST_F(UiThreadTest, SynchroniseRaisesTheClosuresExceptionOnTheCaller) {
  std::string caught;
  std::thread worker([&] {
    try {
      Synchronise([] { throw std::invalid_argument("bad page"); });
    } catch (const std::invalid_argument& error) {  // the type survives the trip
      caught = error.what();
    }
    Queue([] { Quit(0); });
  });
  EXPECT_EQ(0, RunMessageLoop());
  worker.join();
  EXPECT_EQ("bad page", caught);
}

TEST_F(UiThreadTest, QueueDoesNotWaitAndRunsInOrder) {
  std::vector<int> order;
  std::thread([&] {
    for (int i = 0; i < 5; ++i) Queue([&order, i] { order.push_back(i); });
  }).join();  // returns although the ui thread has not run anything yet
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(ProcessPendingMessages());
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), order);
  EXPECT_FALSE(ProcessPendingMessages());
}

TEST_F(UiThreadTest, WorkPostedBeforeQuitStillRuns) {
  std::vector<int> order;
  std::thread([&] {
    Queue([&] {
      order.push_back(1);
      Quit(9);
    });
    Queue([&] { order.push_back(2); });
  }).join();
  EXPECT_EQ(9, RunMessageLoop());
  EXPECT_EQ((std::vector<int>{1, 2}), order);
}

TEST_F(UiThreadTest, ProcessPendingMessagesLeavesQuitForTheLoop) {
  Quit(4);
  EXPECT_FALSE(ProcessPendingMessages());
  EXPECT_EQ(4, RunMessageLoop());
}

TEST_F(UiThreadTest, QueuedClosuresExceptionLeavesTheLoopCall) {
  std::vector<int> order;
  std::thread([&] {
    Queue([] { throw std::runtime_error("queued"); });
    Queue([&] { order.push_back(2); });
  }).join();
  EXPECT_THROW(ProcessPendingMessages(), std::runtime_error);
  // What was queued behind it still runs on the next pass.
  ProcessPendingMessages();
  EXPECT_EQ(std::vector<int>{2}, order);
}

TEST_F(UiThreadTest, ManyThreadsSynchroniseAtOnce) {
  constexpr int kThreads = 4, kCalls = 50;
  int counter = 0;  // only touched on the ui thread
  std::atomic<int> finished = 0;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&] {
      for (int i = 0; i < kCalls; ++i) Synchronise([&] { ++counter; });
      if (++finished == kThreads) Queue([] { Quit(0); });
    });
  RunMessageLoop();
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(kThreads * kCalls, counter);
}

}  // namespace
}  // namespace vantor::platform
