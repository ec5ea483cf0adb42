#include "core/observer_list.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/aspects.h"
#include "core/notification.h"
#include "core/observable.h"
#include "test_recorder.h"

namespace vantor {
namespace {

using testing::Recorder;
using Log = std::vector<std::string>;

class ObserverListTest : public ::testing::Test {
 protected:
  template <class A>
  void Raise(const std::string& name = {}) {
    auto note = MakeNamedNotification<A>(name, nullptr);
    observable_.Notify(*note);
  }
  Log Take() { return std::exchange(log_, {}); }

  Log log_;
  Recorder r1_{"r1", log_};
  Recorder r2_{"r2", log_};
  Recorder r3_{"r3", log_};
  TXObservable observable_;
};

TEST_F(ObserverListTest, SameClassAndHandlerIsSubscribedOnce) {
  observable_.Subscribe<TXActionAspect>(&r1_, &Recorder::OnA);
  observable_.Subscribe<TXActionAspect>(&r1_, &Recorder::OnA);
  // The name filter is not part of the comparison: this one is dropped too.
  observable_.Subscribe<TXActionAspect>("other", &r1_, &Recorder::OnA);
  EXPECT_EQ(1u, observable_.Observers().Count());
  Raise<TXActionNextAspect>("x");  // would be filtered out had "other" replaced the first
  EXPECT_EQ(Log{"r1.A:TXActionNextAspect/x"}, Take());

  // Another class, method or object makes a new entry.
  observable_.Subscribe<TXActionNextAspect>(&r1_, &Recorder::OnA);
  observable_.Subscribe<TXActionAspect>(&r1_, &Recorder::OnB);
  observable_.Subscribe<TXActionAspect>(&r2_, &Recorder::OnA);
  EXPECT_EQ(4u, observable_.Observers().Count());
  Raise<TXActionNextAspect>();
  EXPECT_EQ((Log{"r1.A:TXActionNextAspect", "r1.A:TXActionNextAspect", "r1.B:TXActionNextAspect",
                 "r2.A:TXActionNextAspect"}),
            Take());
}

TEST_F(ObserverListTest, AncestorSubscriptionsReceiveDescendants) {
  struct Case {
    const TXAspectClass& subscribed;
    std::vector<const TXAspectClass*> received, ignored;
  };
  const Case cases[] = {
      {TXActionAspect::ClassType(),
       {&TXActionAspect::ClassType(), &TXActionNextAspect::ClassType(),
        &TXActionPreviousAspect::ClassType(), &TXActionCancelAspect::ClassType()},
       {&TXRequestActionCancelAspect::ClassType(), &TXChangedAspect::ClassType()}},
      {TXActionNextAspect::ClassType(),
       {&TXActionNextAspect::ClassType()},
       {&TXActionAspect::ClassType(), &TXActionPreviousAspect::ClassType(),
        &TXActionCancelAspect::ClassType()}},
      {TXChangedAspect::ClassType(),
       {&TXWizardNextButtonChangedAspect::ClassType(), &TXWizardPageChangedAspect<int>::ClassType(),
        &TXShownAspect::ClassType()},
       {&TXOperationTerminatedAspect::ClassType()}},
      {TXWizardPageChangedAspect<>::ClassType(),
       {&TXWizardPageChangedAspect<int>::ClassType()},
       {&TXWizardHeaderChangedAspect::ClassType()}},
      {TXOperationAspect::ClassType(),
       {&TXOperationTerminatedAspect::ClassType(), &TXProgressChangedAspect::ClassType()},
       {&TXDialogInitPageDataAspect::ClassType()}},
      {TXAspectClass::Root(),
       {&TXCustomAspect::ClassType(), &TXProgressChangedAspect::ClassType(),
        &TXWizardCancelButtonChangedAspect::ClassType()},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subscribed.ClassName());
    for (const TXAspectClass* cls : c.received) {
      EXPECT_TRUE(cls->InheritsFrom(c.subscribed)) << cls->ClassName();
      EXPECT_FALSE(cls->InheritsFrom(TXDeletedObserverAspect::ClassType())) << cls->ClassName();
    }
    for (const TXAspectClass* cls : c.ignored)
      EXPECT_FALSE(cls->InheritsFrom(c.subscribed)) << cls->ClassName();
  }
}

TEST_F(ObserverListTest, DeliveryMatchesByClassInSubscriptionOrder) {
  observable_.Subscribe<TXActionNextAspect>(&r1_, &Recorder::OnA);
  observable_.Subscribe<TXActionAspect>(&r2_, &Recorder::OnA);
  observable_.SubscribeAll(TXNotifyHandler(&r3_, &Recorder::OnA));
  observable_.Subscribe<TXChangedAspect>(&r1_, &Recorder::OnB);
  Raise<TXActionNextAspect>();
  Raise<TXActionPreviousAspect>();
  Raise<TXWizardPageChangedAspect<int>>();
  EXPECT_EQ((Log{"r1.A:TXActionNextAspect", "r2.A:TXActionNextAspect", "r3.A:TXActionNextAspect",
                 "r2.A:TXActionPreviousAspect", "r3.A:TXActionPreviousAspect",
                 "r3.A:TXWizardPageChangedAspect<T>", "r1.B:TXWizardPageChangedAspect<T>"}),
            Take());
}

TEST_F(ObserverListTest, NameFilterCountsOnlyForAncestorSubscriptions) {
  observable_.Subscribe<TXActionNextAspect>("next", &r1_, &Recorder::OnA);  // exact class
  observable_.Subscribe<TXActionAspect>("next", &r2_, &Recorder::OnA);      // ancestor
  observable_.Subscribe(std::string("next"), TXAspectClass::Root(),
                        TXNotifyHandler(&r3_, &Recorder::OnA));  // the root is an ancestor too
  Raise<TXActionNextAspect>("other");
  EXPECT_EQ(Log{"r1.A:TXActionNextAspect/other"}, Take());
  Raise<TXActionNextAspect>();
  EXPECT_EQ(Log{"r1.A:TXActionNextAspect"}, Take());
  Raise<TXActionNextAspect>("next");
  EXPECT_EQ((Log{"r1.A:TXActionNextAspect/next", "r2.A:TXActionNextAspect/next",
                 "r3.A:TXActionNextAspect/next"}),
            Take());
  Raise<TXActionNextAspect>("Next");  // names compare exactly
  EXPECT_EQ(Log{"r1.A:TXActionNextAspect/Next"}, Take());
}

TEST_F(ObserverListTest, UnsubscribingDuringDeliveryMarksAndPurgesAtTheEnd) {
  TXObserverDataList& list = observable_.Observers();
  observable_.Subscribe<TXActionAspect>(&r1_, &Recorder::OnA);
  observable_.Subscribe<TXActionAspect>(&r2_, &Recorder::OnA);
  observable_.Subscribe<TXActionAspect>(&r3_, &Recorder::OnA);
  size_t count_inside = 0, active_inside = 0;
  r1_.then = [&](IXNotification&) {
    observable_.Unsubscribe<TXActionAspect>(&r1_, &Recorder::OnA);  // itself
    observable_.Unsubscribe<TXActionAspect>(&r3_, &Recorder::OnA);  // one not reached yet
    count_inside = list.Count();
    active_inside = list.ActiveCount();
  };
  Raise<TXActionNextAspect>();
  EXPECT_EQ((Log{"r1.A:TXActionNextAspect", "r2.A:TXActionNextAspect"}), Take());
  EXPECT_EQ(3u, count_inside);  // marked, not taken out
  EXPECT_EQ(1u, active_inside);
  EXPECT_EQ(1u, list.Count());  // purged when the delivery ended
  EXPECT_EQ(0, list.IterationDepth());
  Raise<TXActionNextAspect>();
  EXPECT_EQ(Log{"r2.A:TXActionNextAspect"}, Take());
}

TEST_F(ObserverListTest, ResubscribingAfterUnsubscribeDuringDeliveryWaitsForTheNextOne) {
  observable_.Subscribe<TXActionAspect>(&r1_, &Recorder::OnA);
  observable_.Subscribe<TXActionAspect>(&r2_, &Recorder::OnA);
  r1_.then = [&](IXNotification&) {
    observable_.Unsubscribe<TXActionAspect>(&r2_, &Recorder::OnA);
    observable_.Subscribe<TXActionAspect>(&r2_, &Recorder::OnA);  // a new entry at the end
  };
  Raise<TXActionNextAspect>();
  EXPECT_EQ(Log{"r1.A:TXActionNextAspect"}, Take());
  r1_.then = nullptr;
  Raise<TXActionNextAspect>();
  EXPECT_EQ((Log{"r1.A:TXActionNextAspect", "r2.A:TXActionNextAspect"}), Take());
  EXPECT_EQ(2u, observable_.Observers().Count());
}

TEST_F(ObserverListTest, EntriesAddedDuringDeliveryAreNotVisited) {
  observable_.Subscribe<TXActionAspect>(&r1_, &Recorder::OnA);
  r1_.then = [&](IXNotification&) {
    observable_.Subscribe<TXActionAspect>(&r2_, &Recorder::OnA);
    observable_.SubscribeAll(TXNotifyHandler(&r3_, &Recorder::OnA));
  };
  Raise<TXActionNextAspect>();
  EXPECT_EQ(Log{"r1.A:TXActionNextAspect"}, Take());
  Raise<TXActionNextAspect>();
  EXPECT_EQ((Log{"r1.A:TXActionNextAspect", "r2.A:TXActionNextAspect", "r3.A:TXActionNextAspect"}),
            Take());
}

TEST_F(ObserverListTest, NestedDeliveriesPurgeOnlyWhenTheOutermostEnds) {
  TXObserverDataList& list = observable_.Observers();
  observable_.Subscribe<TXActionNextAspect>(&r1_, &Recorder::OnA);
  observable_.Subscribe<TXActionAspect>(&r2_, &Recorder::OnA);
  observable_.Subscribe<TXActionPreviousAspect>(&r3_, &Recorder::OnA);
  int32_t depth_inner = 0;
  size_t count_after_inner = 0;
  r3_.then = [&](IXNotification&) {
    depth_inner = list.IterationDepth();
    observable_.Unsubscribe<TXActionAspect>(&r2_, &Recorder::OnA);
  };
  r1_.then = [&](IXNotification&) {
    Raise<TXActionPreviousAspect>();  // on the same list, from inside a handler
    count_after_inner = list.Count();
  };
  Raise<TXActionNextAspect>();
  EXPECT_EQ((Log{"r1.A:TXActionNextAspect", "r2.A:TXActionPreviousAspect",
                 "r3.A:TXActionPreviousAspect"}),
            Take());  // r2 was removed by the inner delivery before the outer reached it
  EXPECT_EQ(2, depth_inner);
  EXPECT_EQ(3u, count_after_inner);
  EXPECT_EQ(2u, list.Count());
  EXPECT_EQ(0, list.IterationDepth());
}

TEST_F(ObserverListTest, HandlerExceptionPassesWithTheListRestored) {
  TXObserverDataList& list = observable_.Observers();
  observable_.Subscribe<TXActionAspect>(&r1_, &Recorder::OnA);
  observable_.Subscribe<TXActionAspect>(&r2_, &Recorder::OnA);
  r1_.then = [&](IXNotification&) {
    observable_.Unsubscribe<TXActionAspect>(&r1_, &Recorder::OnA);
    throw std::runtime_error("handler failed");
  };
  EXPECT_THROW(Raise<TXActionNextAspect>(), std::runtime_error);
  EXPECT_EQ(Log{"r1.A:TXActionNextAspect"}, Take());  // the rest were not called
  EXPECT_EQ(0, list.IterationDepth());
  EXPECT_EQ(1u, list.Count());
  // The monitor was released: another thread can subscribe.
  std::thread([&] { observable_.Subscribe<TXActionAspect>(&r3_, &Recorder::OnA); }).join();
  Raise<TXActionNextAspect>();
  EXPECT_EQ((Log{"r2.A:TXActionNextAspect", "r3.A:TXActionNextAspect"}), Take());
}

TEST_F(ObserverListTest, RemoveObserverAndUnsubscribeHandler) {
  observable_.Subscribe<TXActionAspect>(&r1_, &Recorder::OnA);
  observable_.Subscribe<TXChangedAspect>(&r1_, &Recorder::OnA);
  observable_.Subscribe<TXActionAspect>(&r1_, &Recorder::OnB);
  observable_.Subscribe<TXActionAspect>(&r2_, &Recorder::OnA);
  observable_.Subscribe<TXActionAspect>(&r3_, &Recorder::OnA);
  observable_.SubscribeAll(
      TXNotifyHandler(static_cast<IXNotifiable*>(&r3_), &IXNotifiable::Notify));

  observable_.UnsubscribeHandler(TXNotifyHandler(&r1_, &Recorder::OnA));  // both classes
  EXPECT_EQ(4u, observable_.Observers().Count());
  observable_.RemoveObserver(&r2_);
  observable_.RemoveObserver(static_cast<const IXNotifiable*>(&r3_));  // by interface: both of r3's
  observable_.RemoveObserver(static_cast<const Recorder*>(nullptr));   // nothing
  Raise<TXActionNextAspect>();
  EXPECT_EQ(Log{"r1.B:TXActionNextAspect"}, Take());
}

TEST_F(ObserverListTest, BaseClassMethodOfADerivedObject) {
  struct Page : TXObject {
    void OnNext(IXNotification&) { ++calls; }
    int calls = 0;
  };
  struct DerivedPage : IXNotifiable, Page {  // Page is not at offset 0
    int32_t AddRef() override { return -1; }
    int32_t Release() override { return -1; }
    void Notify(IXNotification&) override {}
  } page;
  observable_.Subscribe<TXActionNextAspect>(&page, &Page::OnNext);
  observable_.Subscribe<TXActionNextAspect>(static_cast<Page*>(&page), &Page::OnNext);  // same
  EXPECT_EQ(1u, observable_.Observers().Count());
  Raise<TXActionNextAspect>();
  EXPECT_EQ(1, page.calls);
  observable_.RemoveObserver(static_cast<IXNotifiable*>(&page));  // same object, other base
  EXPECT_EQ(0u, observable_.Observers().Count());
}

TEST_F(ObserverListTest, HandlersMayChangeTheAspect) {
  struct Refuser : TXObject {
    void OnRequest(IXNotification& note) {
      note.Aspect().As<TXRequestActionAspect>()->Refused = true;
    }
  } refuser;
  observable_.Subscribe<TXRequestActionAspect>(&refuser, &Refuser::OnRequest);
  auto request = MakeNotification<TXRequestActionCancelAspect>();
  EXPECT_FALSE(request->TypedAspect().Refused);
  observable_.Notify(*request);
  EXPECT_TRUE(request->TypedAspect().Refused);
  EXPECT_EQ(kActionCancel, request->TypedAspect().ActionID);
}

TEST_F(ObserverListTest, AnotherThreadWaitsWhileHandlersRun) {
  std::atomic<bool> subscribed = false;
  bool subscribed_during_delivery = true;
  std::thread other;
  r1_.then = [&](IXNotification&) {
    other = std::thread([&] {
      observable_.Subscribe<TXActionAspect>(&r2_, &Recorder::OnA);
      subscribed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    subscribed_during_delivery = subscribed;
  };
  observable_.Subscribe<TXActionAspect>(&r1_, &Recorder::OnA);
  Raise<TXActionNextAspect>();
  other.join();
  EXPECT_FALSE(subscribed_during_delivery);
  EXPECT_EQ(2u, observable_.Observers().Count());
}

}  // namespace
}  // namespace vantor
