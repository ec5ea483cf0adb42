#include "platform/task_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace vantor::platform {
namespace {

constexpr auto kPatience = std::chrono::seconds(20);

// The closure runs on a thread of its own, and what it captured is released
// once it has run: the thread owns the closure and frees it.
TEST(TaskThreadTest, RunsTheClosureElsewhereAndReleasesIt) {
  std::promise<std::thread::id> ran_on;
  std::promise<void> released;
  auto ran = ran_on.get_future();
  auto freed = released.get_future();
  auto capture = std::shared_ptr<int>(new int(7), [&released](int* p) {
    delete p;
    released.set_value();
  });
  StartDetachedThread([&ran_on, capture] { ran_on.set_value(std::this_thread::get_id()); });
  capture.reset();
  ASSERT_EQ(ran.wait_for(kPatience), std::future_status::ready);
  EXPECT_NE(ran.get(), std::this_thread::get_id());
  EXPECT_EQ(freed.wait_for(kPatience), std::future_status::ready);
}

}  // namespace
}  // namespace vantor::platform
