#include "core/engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/aspects.h"
#include "platform/ui_thread.h"
#include "test_recorder.h"

namespace vantor {
namespace {

using testing::Recorder;
using testing::TXCountedAspect;
using Log = std::vector<std::string>;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetUiThread();
    while (platform::ProcessPendingMessages()) {
    }
    page_.SetEngine(&engine_);
    page_.Subscribe<TXCustomAspect>(&recorder_, &Recorder::OnA);
  }
  void TearDown() override {
    while (platform::ProcessPendingMessages()) {
    }
  }
  template <class A, class... Args>
  void Post(IXObservable& target, Args&&... args) {
    auto note = MakeNotification<A>(std::forward<Args>(args)...);
    target.NotifyPosted(*note);
  }
  Log Take() { return std::exchange(log_, {}); }

  Log log_;
  Recorder recorder_{"page", log_};
  TXEngine engine_{"engine"};
  TXObservable page_;
};

TEST_F(EngineTest, EngineIsBoundToItself) {
  EXPECT_EQ(static_cast<IXEngine*>(&engine_), engine_.Engine());
  EXPECT_EQ("engine", engine_.Name());
  engine_.Subscribe<TXActionAspect>(&recorder_, &Recorder::OnB);
  auto note = MakeNotification<TXActionNextAspect>();
  engine_.NotifyQueued(*note);
  EXPECT_EQ(Log{"page.B:TXActionNextAspect"}, Take());
}

TEST_F(EngineTest, WithoutEngineQueuedAndPostedDeliverAtOnce) {
  TXObservable alone;
  alone.Subscribe<TXActionAspect>(&recorder_, &Recorder::OnB);
  auto note = MakeNotification<TXActionNextAspect>();
  alone.NotifyQueued(*note);
  alone.NotifyPosted(*note);
  alone.PostAsync(*note);
  EXPECT_EQ(3u, Take().size());
}

TEST_F(EngineTest, NotifyQueuedDrainsOnTheCallingThreadInOrder) {
  recorder_.then = [&](IXNotification& note) {
    if (note.Aspect().As<TXActionNextAspect>()) {
      // Queued behind the current one, delivered by the drain already running.
      auto inner = MakeNotification<TXActionPreviousAspect>();
      page_.NotifyQueued(*inner);
      log_.push_back("after inner");
    }
  };
  auto note = MakeNotification<TXActionNextAspect>();
  page_.NotifyQueued(*note);
  EXPECT_EQ((Log{"page.A:TXActionNextAspect", "page.A:TXActionPreviousAspect", "after inner"}),
            Take());
  EXPECT_EQ(0u, engine_.Queue().Count());
}

TEST_F(EngineTest, TwoPostsBeforeTheLoopAreDeliveredOnceEachInOrder) {
  Post<TXActionNextAspect>(page_);
  Post<TXActionPreviousAspect>(page_);
  EXPECT_TRUE(Take().empty());  // nothing until the loop runs
  EXPECT_EQ(2u, engine_.Queue().Count());
  EXPECT_TRUE(platform::ProcessPendingMessages());
  EXPECT_EQ((Log{"page.A:TXActionNextAspect", "page.A:TXActionPreviousAspect"}), Take());
  // The second wake-up was removed unprocessed, not handled on an empty queue.
  EXPECT_FALSE(platform::ProcessPendingMessages());
}

TEST_F(EngineTest, QuitMetWhileMergingWakeUpsStillEndsTheLoop) {
  Post<TXActionNextAspect>(page_);
  platform::Quit(5);
  Post<TXActionPreviousAspect>(page_);
  EXPECT_EQ(5, platform::RunMessageLoop());
  EXPECT_EQ((Log{"page.A:TXActionNextAspect", "page.A:TXActionPreviousAspect"}), Take());
}

TEST_F(EngineTest, QueueKeepsThePostedNotificationAliveUntilDelivered) {
  int destroyed = 0;
  Post<TXCountedAspect>(page_, destroyed);
  EXPECT_EQ(0, destroyed);  // the raiser's reference is gone, the queue's is not
  platform::ProcessPendingMessages();
  EXPECT_EQ(Log{"page.A:TXCountedAspect"}, Take());
  EXPECT_EQ(1, destroyed);
}

TEST_F(EngineTest, RebindingDiscardsWhatIsQueuedForTheObservable) {
  TXEngine other("other");
  TXObservable sibling;
  sibling.SetEngine(&engine_);
  sibling.Subscribe<TXCustomAspect>(&recorder_, &Recorder::OnB);
  int destroyed = 0;
  Post<TXCountedAspect>(page_, destroyed, 1);
  Post<TXCountedAspect>(sibling, destroyed, 2);
  Post<TXCountedAspect>(page_, destroyed, 3);
  page_.SetEngine(&other);
  EXPECT_EQ(2, destroyed);  // released undelivered
  EXPECT_EQ(1u, engine_.Queue().Count());
  page_.SetEngine(&other);  // the same engine again: nothing happens
  platform::ProcessPendingMessages();
  EXPECT_EQ(Log{"page.B:TXCountedAspect"}, Take());  // the sibling's still arrives
  // Posting now goes through the new engine.
  Post<TXActionNextAspect>(page_);
  EXPECT_EQ(1u, other.Queue().Count());
  platform::ProcessPendingMessages();
  EXPECT_EQ(Log{"page.A:TXActionNextAspect"}, Take());
}

TEST_F(EngineTest, DestroyingAnObservableDiscardsWhatIsQueuedForIt) {
  auto doomed = std::make_unique<TXObservable>();
  doomed->SetEngine(&engine_);
  doomed->Subscribe<TXCustomAspect>(&recorder_, &Recorder::OnB);
  int destroyed = 0;
  Post<TXCountedAspect>(*doomed, destroyed, 1);
  Post<TXCountedAspect>(page_, destroyed, 2);
  doomed.reset();
  EXPECT_EQ(1, destroyed);
  platform::ProcessPendingMessages();
  EXPECT_EQ(Log{"page.A:TXCountedAspect"}, Take());
}

TEST_F(EngineTest, DestroyingAnEngineReleasesItsQueueUndelivered) {
  int destroyed = 0;
  {
    TXEngine engine("short");
    TXObservable observable;
    observable.SetEngine(&engine);
    observable.Subscribe<TXCustomAspect>(&recorder_, &Recorder::OnB);
    Post<TXCountedAspect>(observable, destroyed, 1);
    Post<TXCountedAspect>(engine, destroyed, 2);
    observable.SetEngine(nullptr);
  }
  EXPECT_EQ(2, destroyed);
  platform::ProcessPendingMessages();  // its wake-up finds no window
  EXPECT_TRUE(Take().empty());
}

TEST_F(EngineTest, ObservableOutlivingItsEngineIsUnbound) {
  TXObservable survivor;
  survivor.Subscribe<TXCustomAspect>(&recorder_, &Recorder::OnB);
  {
    TXEngine engine("short");
    survivor.SetEngine(&engine);
    page_.SetEngine(&engine);
    page_.SetEngine(&engine_);  // re-bound before: nothing left to unbind there
  }
  EXPECT_EQ(nullptr, survivor.Engine());
  EXPECT_EQ(static_cast<IXEngine*>(&engine_), page_.Engine());
  Post<TXActionNextAspect>(survivor);  // without an engine: delivered at once
  EXPECT_EQ(Log{"page.B:TXActionNextAspect"}, Take());
}

TEST_F(EngineTest, RemoveMessagesOfKeepsTheOthersInOrder) {
  TXObservable a, b;
  a.SetEngine(&engine_);
  b.SetEngine(&engine_);
  a.Subscribe<TXCustomAspect>(&recorder_, &Recorder::OnA);
  b.Subscribe<TXCustomAspect>(&recorder_, &Recorder::OnB);
  Post<TXActionNextAspect>(a);
  Post<TXActionNextAspect>(b);
  Post<TXActionPreviousAspect>(a);
  Post<TXActionPreviousAspect>(b);
  engine_.RemoveMessagesOf(&a);
  platform::ProcessPendingMessages();
  EXPECT_EQ((Log{"page.B:TXActionNextAspect", "page.B:TXActionPreviousAspect"}), Take());
}

TEST_F(EngineTest, PostFromAnotherThreadIsDeliveredOnTheEngineThread) {
  const auto ui_id = std::this_thread::get_id();
  std::thread::id delivered_on;
  recorder_.then = [&](IXNotification&) {
    delivered_on = std::this_thread::get_id();
    platform::Quit(0);
  };
  std::thread([&] {
    // Crossing threads needs an atomically counted notification.
    auto note = New<TXNotification<TXProgressChangedAspect>>(
        std::make_unique<TXProgressChangedAspect>(), "", nullptr, TXLifetime::AtomicCounted);
    page_.NotifyPosted(*note);
  }).join();
  EXPECT_EQ(0, platform::RunMessageLoop());
  EXPECT_EQ(ui_id, delivered_on);
  EXPECT_EQ(Log{"page.A:TXProgressChangedAspect"}, Take());
}

TEST_F(EngineTest, HandlerExceptionOnThePostedPathLeavesTheRestQueuedAndWoken) {
  recorder_.then = [&](IXNotification& note) {
    if (note.Aspect().As<TXActionNextAspect>()) throw std::runtime_error("next failed");
  };
  Post<TXActionNextAspect>(page_);
  Post<TXActionPreviousAspect>(page_);
  EXPECT_THROW(platform::ProcessPendingMessages(), std::runtime_error);
  EXPECT_EQ(Log{"page.A:TXActionNextAspect"}, Take());
  // Its wake-up was merged into the failed one; a fresh one was posted for it.
  EXPECT_TRUE(platform::ProcessPendingMessages());
  EXPECT_EQ(Log{"page.A:TXActionPreviousAspect"}, Take());
}

TEST_F(EngineTest, FindGear) {
  TXGear first("Pages"), second("Pages"), view("View");
  engine_.AddGear(first);
  engine_.AddGear(second);
  engine_.AddGear(view);
  EXPECT_EQ(static_cast<IXGear*>(&first), engine_.FindGear("Pages"));
  EXPECT_EQ(static_cast<IXGear*>(&view), engine_.FindGear("View"));
  EXPECT_EQ(nullptr, engine_.FindGear("view"));  // case-sensitive
  EXPECT_EQ(nullptr, engine_.FindGear(""));
  EXPECT_EQ(static_cast<IXObservable*>(&view), engine_.FindGear<IXObservable>("View"));
  EXPECT_EQ(nullptr, engine_.FindGear<IXEngine>("View"));
  EXPECT_EQ(3u, engine_.Gears().size());
  view.SetFlag(true);
  EXPECT_TRUE(view.Flag());
}

TEST_F(EngineTest, ContainedObservableNamesItsOwner) {
  TXObject window;
  TXContainedObservable skin(&window);
  EXPECT_EQ(&window, skin.Owner());
  EXPECT_EQ(nullptr, page_.Owner());
}

}  // namespace
}  // namespace vantor
