#include "platform/message_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/ui_thread.h"

namespace vantor::platform {
namespace {

class MessageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUiThread();
    while (ProcessPendingMessages()) {
    }
  }
  int wakes_ = 0;
  MessageWindow window_{[this] { ++wakes_; }};
};

TEST_F(MessageWindowTest, WakeUpsPostedBeforeTheLoopAreHandledOnce) {
  ASSERT_TRUE(window_.PostWake());
  ASSERT_TRUE(window_.PostWake());
  ASSERT_TRUE(window_.PostWake());
  EXPECT_EQ(0, wakes_);
  EXPECT_TRUE(ProcessPendingMessages());
  EXPECT_EQ(1, wakes_);
  EXPECT_FALSE(ProcessPendingMessages());  // the duplicates are gone, not just skipped
  window_.PostWake();
  ProcessPendingMessages();
  EXPECT_EQ(2, wakes_);
}

TEST_F(MessageWindowTest, QuitMetWhileRemovingDuplicatesStillEndsTheLoop) {
  window_.PostWake();
  Quit(7);
  window_.PostWake();
  EXPECT_EQ(7, RunMessageLoop());
  EXPECT_EQ(1, wakes_);
}

TEST_F(MessageWindowTest, QuitPostedByTheHandlerEndsTheLoop) {
  MessageWindow quitter([] { Quit(3); });
  quitter.PostWake();
  window_.PostWake();
  EXPECT_EQ(3, RunMessageLoop());
  EXPECT_EQ(1, wakes_);
}

TEST_F(MessageWindowTest, WindowsCoalesceSeparately) {
  int other_wakes = 0;
  MessageWindow other([&] { ++other_wakes; });
  window_.PostWake();
  other.PostWake();
  window_.PostWake();
  other.PostWake();
  ProcessPendingMessages();
  EXPECT_EQ(1, wakes_);
  EXPECT_EQ(1, other_wakes);
}

TEST_F(MessageWindowTest, WakeFromAnotherThreadIsHandledOnTheCreatingThread) {
  const auto ui_id = std::this_thread::get_id();
  std::thread::id handled_on;
  MessageWindow window([&] {
    handled_on = std::this_thread::get_id();
    Quit(0);
  });
  std::thread([&] { EXPECT_TRUE(window.PostWake()); }).join();
  EXPECT_EQ(0, RunMessageLoop());
  EXPECT_EQ(ui_id, handled_on);
}

TEST_F(MessageWindowTest, DestroyedWindowHandlesNothing) {
  int wakes = 0;
  auto window = std::make_unique<MessageWindow>([&] { ++wakes; });
  window->PostWake();
  window.reset();
  ProcessPendingMessages();
  EXPECT_EQ(0, wakes);
}

TEST_F(MessageWindowTest, HandlerExceptionLeavesTheLoopCall) {
  MessageWindow window([] { throw std::logic_error("handler"); });
  window.PostWake();
  EXPECT_THROW(ProcessPendingMessages(), std::logic_error);
  window_.PostWake();
  ProcessPendingMessages();
  EXPECT_EQ(1, wakes_);
}

}  // namespace
}  // namespace vantor::platform
