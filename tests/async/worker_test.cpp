#include "async/worker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "async/observable_progress.h"
#include "async/task_aspects.h"
#include "core/aspects.h"
#include "core/notification.h"

namespace vantor {
namespace {

// Counts its termination hook.
class CountingWorker : public TXCustomWorker {
 public:
  using TXCustomWorker::TXCustomWorker;
  int hooks = 0;

 protected:
  void DoTerminated() override { ++hooks; }
};

// What the observers of a worker heard, in order.
struct Heard {
  std::string aspect;
  std::string message;
  int32_t code = 0;
  const TXObject* sender = nullptr;
};

class WorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    worker_.Subscribe(TXOperationAspect::ClassType(),
                      TXNotifyHandler(this, 1, [this](IXNotification& n) {
                        Heard h;
                        h.aspect = n.Aspect().ClassInfo().ClassName();
                        h.sender = n.Sender();
                        if (auto* t = n.Aspect().As<TXCustomOperationTerminatedAspect>()) {
                          h.message = t->Message;
                          h.code = t->ErrorData.Code;
                        }
                        heard_.push_back(h);
                      }));
  }
  static TXErrorData ErrorOf(int32_t code, const std::string& text) {
    TXErrorData error;
    error.Code = code;
    error.Text = text;
    return error;
  }

  CountingWorker worker_{"read header"};
  std::vector<Heard> heard_;
};

TEST_F(WorkerTest, FailStoresTheFirstErrorAndTellsTheObservers) {
  EXPECT_FALSE(worker_.Terminated());
  worker_.Fail(ErrorOf(kErrRead, "a.xlg"));
  EXPECT_TRUE(worker_.Terminated());
  EXPECT_FALSE(worker_.Succeeded());
  EXPECT_EQ(worker_.Error().Code, kErrRead);
  EXPECT_EQ(worker_.Error().Text, "a.xlg");
  EXPECT_EQ(worker_.hooks, 1);
  ASSERT_EQ(heard_.size(), 2u);
  EXPECT_EQ(heard_[0].aspect, "TXOperationTerminatedAspect");
  EXPECT_EQ(heard_[0].message, "read header");
  EXPECT_EQ(heard_[0].code, kErrRead);
  EXPECT_EQ(heard_[0].sender, &worker_);
  EXPECT_EQ(heard_[1].aspect, "TXTaskTerminatedAspect");
  EXPECT_EQ(heard_[1].sender, &worker_);

  // A later failure is told, but the first one stays and the hook runs once.
  worker_.Fail(ErrorOf(kErrWrite, "b"));
  EXPECT_EQ(worker_.Error().Code, kErrRead);
  EXPECT_EQ(worker_.hooks, 1);
  ASSERT_EQ(heard_.size(), 4u);
  EXPECT_EQ(heard_[2].code, kErrWrite);
}

TEST_F(WorkerTest, SucceedStoresCodeOneAndTellsTaskTerminatedOnly) {
  worker_.Succeed();
  EXPECT_TRUE(worker_.Terminated());
  EXPECT_TRUE(worker_.Succeeded());
  EXPECT_EQ(worker_.Error().Code, kErrSuccess);
  EXPECT_EQ(worker_.hooks, 1);
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_EQ(heard_[0].aspect, "TXTaskTerminatedAspect");

  worker_.Reset();
  EXPECT_FALSE(worker_.Terminated());
  EXPECT_FALSE(worker_.Succeeded());
  EXPECT_EQ(worker_.Error().Code, 0);
}

TEST_F(WorkerTest, SucceedAfterFailKeepsTheFailure) {
  worker_.Fail(ErrorOf(kErrRead, "a"));
  worker_.Succeed();
  EXPECT_FALSE(worker_.Succeeded());
  EXPECT_EQ(worker_.Error().Code, kErrRead);
  EXPECT_EQ(worker_.hooks, 1);
}

TEST_F(WorkerTest, WithoutAProgressOfItsOwnReportsGoNowhere) {
  IXProgress& progress = worker_.Progress();
  EXPECT_EQ(&progress, &TXEmptyProgress::Instance());
  IXProgress* child = progress.StartChild(80);
  EXPECT_EQ(child, &progress);
  child->SetPermille(500);
  child->StartStep()->Finish();
  EXPECT_EQ(progress.Position(), 0u);
  EXPECT_TRUE(heard_.empty());
}

TEST_F(WorkerTest, RelaysItsProgressToItsObservers) {
  worker_.SetProgress(std::make_unique<TXProgress>());
  worker_.Progress().StartChild(80)->SetPermille(500);
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_EQ(heard_[0].aspect, "TXProgressChangedAspect");

  std::vector<int32_t> positions;
  TXCustomWorker other;
  other.SetProgress(std::make_unique<TXProgress>());
  other.Subscribe(TXProgressChangedAspect::ClassType(),
                  TXNotifyHandler(this, 2, [&](IXNotification& n) {
                    positions.push_back(n.Aspect().As<TXProgressAspect>()->Progress);
                  }));
  IXProgress* read = other.Progress().StartChild(80);
  read->SetPermille(500);
  read->SetPermille(1000);
  other.Progress().StartChild(20)->SetPercent(50);
  EXPECT_EQ(positions, (std::vector<int32_t>{400, 800, 900}));
}

}  // namespace
}  // namespace vantor
