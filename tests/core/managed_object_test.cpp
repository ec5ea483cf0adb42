#include "core/managed_object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/aspects.h"
#include "core/notification.h"
#include "test_recorder.h"

namespace vantor {
namespace {

using testing::TXCountedAspect;

// Takes and drops references to itself while being built and torn down.
class SelfReferencing : public TXImplements<TXManagedObject, IXInterface> {
 public:
  SelfReferencing(TXLifetime mode, int& destroyed) : TXImplements(mode), destroyed_(destroyed) {
    Ref<IXInterface> self(static_cast<IXInterface*>(this));
    constructing_count = RefCount();
  }
  ~SelfReferencing() override {
    Ref<IXInterface> self(static_cast<IXInterface*>(this));  // must not free it again
    ++destroyed_;
  }
  int32_t constructing_count = 0;

 private:
  int& destroyed_;
};

TEST(ManagedObjectTest, CountedObjectLivesAsLongAsItsReferences) {
  int destroyed = 0;
  Ref<IXNotification> keep;
  {
    auto note = MakeNotification<TXCountedAspect>(destroyed);
    EXPECT_EQ(1, note->RefCount());
    EXPECT_EQ(TXLifetime::Counted, note->LifetimeMode());
    EXPECT_EQ(TXObjectState::Alive, note->State());
    keep = note;  // through the interface
    EXPECT_EQ(2, note->RefCount());
  }
  EXPECT_EQ(0, destroyed);  // the aspect lives with its notification
  keep.reset();
  EXPECT_EQ(1, destroyed);
}

TEST(ManagedObjectTest, ReferencesTakenInsideConstructorAndDestructorDoNotFree) {
  for (TXLifetime mode : {TXLifetime::Counted, TXLifetime::AtomicCounted}) {
    int destroyed = 0;
    {
      Ref<SelfReferencing> object = New<SelfReferencing>(mode, destroyed);
      EXPECT_EQ(2, object->constructing_count);  // the initial reference plus its own
      EXPECT_EQ(1, object->RefCount());
      EXPECT_EQ(0, destroyed);
    }
    EXPECT_EQ(1, destroyed);
  }
}

TEST(ManagedObjectTest, OwnedObjectIgnoresReferences) {
  int destroyed = 0;
  {
    SelfReferencing owned(TXLifetime::Owned, destroyed);
    EXPECT_EQ(-1, owned.AddRef());
    EXPECT_EQ(-1, owned.Release());
    EXPECT_EQ(-1, owned.Release());
    { Ref<IXInterface> ref(static_cast<IXInterface*>(&owned)); }
    EXPECT_EQ(1, owned.RefCount());
    EXPECT_EQ(0, destroyed);
  }
  EXPECT_EQ(1, destroyed);  // its owner (here: the scope) frees it
}

TEST(ManagedObjectTest, AtomicCountSurvivesManyThreads) {
  int destroyed = 0;
  Ref<SelfReferencing> object = New<SelfReferencing>(TXLifetime::AtomicCounted, destroyed);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) Ref<SelfReferencing> copy(object);
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(1, object->RefCount());
  object.reset();
  EXPECT_EQ(1, destroyed);
}

TEST(ManagedObjectTest, NotificationCarriesNameSenderAndTypedAspect) {
  TXObject sender;
  auto note =
      MakeNamedNotification<TXWizardHeaderChangedAspect>("hdr", &sender, "Title", "Sub", true);
  EXPECT_EQ("hdr", note->Name());
  EXPECT_EQ(&sender, note->Sender());
  EXPECT_EQ("Sub", note->TypedAspect().Subtitle);
  IXNotification& as_interface = *note;
  EXPECT_EQ(&TXWizardHeaderChangedAspect::ClassType(), &as_interface.Aspect().ClassInfo());
  EXPECT_NE(nullptr, as_interface.Aspect().As<TXChangedAspect>());
  EXPECT_EQ(nullptr, as_interface.Aspect().As<TXActionAspect>());
}

TEST(ManagedObjectTest, AspectDefaults) {
  EXPECT_EQ(-31, TXActionPreviousAspect().ActionID);
  EXPECT_EQ(-32, TXActionNextAspect().ActionID);
  EXPECT_EQ(0, TXActionNextAspect().Value);
  EXPECT_EQ(-30, TXActionCancelAspect().ActionID);
  EXPECT_FALSE(TXRequestActionCancelAspect().Refused);
  EXPECT_EQ("Prev", TXWizardPreviousButtonChangedAspect().ControlName);
  EXPECT_EQ("Next", TXWizardNextButtonChangedAspect("&Next", true, false).ControlName);
  EXPECT_EQ("Cancel", TXWizardCancelButtonChangedAspect().ControlName);
  EXPECT_EQ(7, TXWizardPageChangedAspect<int>(7).PageID);
}

}  // namespace
}  // namespace vantor
