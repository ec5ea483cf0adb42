#include "async/observable_progress.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/aspects.h"
#include "core/notification.h"

namespace vantor {
namespace {

class ObservableProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_.Subscribe(TXProgressAspect::ClassType(),
                    TXNotifyHandler(this, 1, [this](IXNotification& n) {
                      auto* changed = n.Aspect().As<TXProgressChangedAspect>();
                      ASSERT_NE(changed, nullptr);
                      EXPECT_EQ(n.Sender(), &root_);
                      positions_.push_back(changed->Progress);
                    }));
  }

  TXProgress root_;
  std::vector<int32_t> positions_;
};

TEST_F(ObservableProgressTest, SameTreeAsTheManagersAndNotifiesTheRootsObservers) {
  IXProgress* request = root_.StartChild(10);
  request->SetPermille(500);
  IXProgress* files = root_.StartChild(40);
  EXPECT_EQ(root_.Child()->Base(), 100);
  EXPECT_EQ(root_.Child()->Span(), 400);
  EXPECT_EQ(root_.Child()->End(), 500);
  files->StartChild(50)->SetPermille(1000);
  files->StartChild(50);
  EXPECT_EQ(positions_, (std::vector<int32_t>{50, 100, 300}));

  // Lower positions are ignored, 0 is told.
  root_.SetPosition(100);
  root_.SetPosition(0);
  EXPECT_EQ(positions_.back(), 0);
  EXPECT_EQ(root_.ScalePosition(), 0);
  EXPECT_EQ(files->Position(), 500u);  // finishing the first file moved it to its end
}

TEST_F(ObservableProgressTest, AStepChildCoversOneStepAndFinishingItMovesTheParentByOne) {
  root_.SetMax(4);
  IXProgress* first = root_.StartStep();
  EXPECT_EQ(root_.Child()->Base(), 0);
  EXPECT_EQ(root_.Child()->Span(), 250);
  EXPECT_EQ(root_.Child()->End(), 1);
  first->SetPermille(500);
  EXPECT_EQ(positions_.back(), 125);

  root_.StartStep();  // finishes the first step
  EXPECT_EQ(root_.Position(), 1u);
  EXPECT_EQ(root_.Child()->Base(), 250);
  root_.Child()->Finish();
  EXPECT_EQ(root_.Position(), 2u);
  EXPECT_EQ(positions_, (std::vector<int32_t>{125, 250, 500}));

  // A step child of a node at its end has nowhere to go.
  TXProgress full;
  full.SetMax(3);
  full.SetPosition(3);
  IXProgress* past = full.StartStep();
  EXPECT_EQ(full.Child()->Base(), 1000);
  EXPECT_EQ(full.Child()->Span(), 0);
  EXPECT_EQ(full.Child()->End(), 3);
  past->Finish();
  EXPECT_EQ(full.Position(), 3u);
}

TEST_F(ObservableProgressTest, FinishingTheRootMovesToTheEndWithoutANotification) {
  root_.SetMax(10);
  root_.StartChild(50)->SetPercent(50);  // 250
  const size_t told = positions_.size();
  root_.Finish();
  EXPECT_EQ(root_.Child(), nullptr);
  EXPECT_EQ(root_.ScalePosition(), 1000);
  // The root's own move to its max is told; the final jump is not.
  EXPECT_EQ(positions_.size(), told + 1);
  EXPECT_EQ(positions_.back(), 1000);
}

}  // namespace
}  // namespace vantor
