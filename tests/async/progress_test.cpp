#include "async/progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "async/progress_scale.h"

namespace vantor {
namespace {

TEST(RoundHalfEvenTest, RoundsToNearestWithHalvesToEven) {
  struct Case {
    int64_t numerator, denominator, expected;
  };
  for (const Case& c :
       {Case{4, 10, 0}, Case{5, 10, 0}, Case{6, 10, 1}, Case{15, 10, 2}, Case{25, 10, 2},
        Case{35, 10, 4}, Case{250, 100, 2}, Case{-5, 10, 0}, Case{-15, 10, -2}, Case{-16, 10, -2},
        Case{7, 1, 7}, Case{1, 3, 0}, Case{2, 3, 1}}) {
    EXPECT_EQ(RoundHalfEven(c.numerator, c.denominator), c.expected)
        << c.numerator << "/" << c.denominator;
  }
}

// Records the manager's events.
class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager_.SetOnText([this](TNxProgressManager&, const std::string& t) { texts_.push_back(t); });
    manager_.SetOnStyle([this](TNxProgressManager&, bool s) { styles_.push_back(s); });
    manager_.SetOnPosition([this](TNxProgressManager&, int32_t p) { positions_.push_back(p); });
  }
  int32_t Bar() const { return positions_.empty() ? -1 : positions_.back(); }

  TNxProgressManager manager_;
  std::vector<std::string> texts_;
  std::vector<bool> styles_;
  std::vector<int32_t> positions_;
};

// The download page's plan.
TEST_F(ProgressTest, TheDownloadExample) {
  TNxProgress* root = manager_.Start("Downloading...");
  EXPECT_EQ(manager_.Current(), root);

  TNxProgress* request = root->StartChild(10);
  request->SetPermille(500);
  EXPECT_EQ(Bar(), 50);

  TNxProgress* files = root->StartChild(40);
  EXPECT_EQ(Bar(), 100);  // the 10 % child was finished first
  EXPECT_EQ(files->Base(), 100);
  EXPECT_EQ(files->Span(), 400);
  EXPECT_EQ(files->End(), 500);
  EXPECT_EQ(root->Position(), 100u);

  TNxProgress* first = files->StartChild(50);
  first->SetPermille(1000);
  EXPECT_EQ(Bar(), 300);
  TNxProgress* second = files->StartChild(50);
  EXPECT_EQ(Bar(), 300);
  EXPECT_EQ(manager_.Current(), second);
  EXPECT_EQ(second->Base(), 300);
  second->SetPermille(500);
  EXPECT_EQ(Bar(), 400);
  EXPECT_EQ(positions_, (std::vector<int32_t>{50, 100, 300, 400}));
}

TEST_F(ProgressTest, ChildStartedAtParentPosition300) {
  for (int q : {0, 1, 10, 33, 50, 100, 127}) {
    TNxProgress* root = manager_.Start("");
    root->SetPosition(300);
    TNxProgress* child = root->StartChild(static_cast<uint8_t>(q));
    EXPECT_EQ(child->Base(), 300) << q;
    EXPECT_EQ(child->Span(), q * 10) << q;
    EXPECT_EQ(child->End(), 300 + q * 10) << q;
    EXPECT_EQ(child->Max(), 1000) << q;
    EXPECT_EQ(child->Position(), 0u) << q;
    EXPECT_EQ(child->Parent(), root);
    EXPECT_EQ(manager_.Current(), child);
  }
}

TEST_F(ProgressTest, OnlyTheLowSevenBitsOfThePercentCount) {
  TNxProgress* root = manager_.Start("");
  root->SetPosition(300);
  TNxProgress* big = root->StartChild(200);
  const int32_t base = big->Base(), span = big->Span(), end = big->End();
  root->StartChild(72);  // finishing `big` moves the root to 300 + 720
  manager_.Start("");
  manager_.Root()->SetPosition(300);
  TNxProgress* same = manager_.Root()->StartChild(72);
  EXPECT_EQ(base, same->Base());
  EXPECT_EQ(span, same->Span());
  EXPECT_EQ(end, same->End());
  EXPECT_EQ(span, 720);
}

// Every rounding halves to even, on exact values: a node of max 50 makes
// halves at odd shares.
TEST_F(ProgressTest, HalvesRoundToEvenEverywhere) {
  struct Case {
    int32_t share;
    uint32_t position;  // SetPercent(share) on max 50
    int32_t end;        // StartChild(share) from position 0, max 50
    int32_t span;       // child span of a node with span 50
  };
  for (const Case& c : {Case{1, 0, 0, 0}, Case{3, 2, 2, 2}, Case{5, 2, 2, 2}, Case{7, 4, 4, 4},
                        Case{2, 1, 1, 1}, Case{100, 50, 50, 50}}) {
    TNxProgress* root = manager_.Start("");
    TNxProgress* node = root->StartChild(5);  // span 50
    ASSERT_EQ(node->Span(), 50);
    node->SetMax(50);
    node->SetPercent(c.share);
    EXPECT_EQ(node->Position(), c.position) << c.share;
    node->SetPosition(0);
    TNxProgress* child = node->StartChild(static_cast<uint8_t>(c.share));
    EXPECT_EQ(child->End(), c.end) << c.share;
    EXPECT_EQ(child->Span(), c.span) << c.share;
  }
  // The bar position itself: span 100 over max 8 puts 1 at 12.5 and 3 at 37.5.
  TNxProgress* root = manager_.Start("");
  manager_.Root()->SetPosition(0);
  TNxProgress* node = root->StartChild(10);
  node->SetMax(8);
  node->SetPosition(1);
  EXPECT_EQ(manager_.Position(), 12);
  node->SetPosition(3);
  EXPECT_EQ(manager_.Position(), 38);
  // SetPermille on max 3: 500 permille is 1.5.
  node->SetMax(3);
  node->SetPermille(500);
  EXPECT_EQ(node->Position(), 2u);
}

TEST_F(ProgressTest, ManagerIgnoresLowerPositionsButAcceptsZero) {
  TNxProgress* root = manager_.Start("");
  root->SetPosition(500);
  root->SetPosition(400);
  EXPECT_EQ(manager_.Position(), 500);
  EXPECT_EQ(root->Position(), 400u);  // the node moves, the bar does not
  root->SetPosition(500);             // the same value again: no event
  root->SetPosition(0);
  EXPECT_EQ(manager_.Position(), 0);
  root->SetPosition(200);
  EXPECT_EQ(positions_, (std::vector<int32_t>{500, 0, 200}));
}

TEST_F(ProgressTest, SetPositionClampsAndStepAdvances) {
  TNxProgress* root = manager_.Start("");
  TNxProgress* node = root->StartChild(50);  // 0..500 of the bar
  node->SetMax(4);
  node->Step();
  EXPECT_EQ(node->Position(), 1u);
  EXPECT_EQ(Bar(), 125);
  node->SetPosition(99);
  EXPECT_EQ(node->Position(), 4u);
  EXPECT_EQ(Bar(), 500);
  node->Step();
  EXPECT_EQ(node->Position(), 4u);
  node->SetPercent(-5);
  EXPECT_EQ(node->Position(), 0u);
  node->SetPercent(250);
  EXPECT_EQ(node->Position(), 4u);
}

TEST_F(ProgressTest, SetMaxIgnoresZeroClampsAndDoesNotReport) {
  TNxProgress* root = manager_.Start("");
  root->SetPosition(800);
  const size_t reports = positions_.size();
  root->SetMax(500);
  EXPECT_EQ(root->Max(), 500);
  EXPECT_EQ(root->Position(), 500u);
  root->SetMax(0);
  root->SetMaxIfNonZero(0);
  root->SetMax(-3);
  EXPECT_EQ(root->Max(), 500);
  root->SetMaxIfNonZero(2000);
  EXPECT_EQ(root->Max(), 2000);
  EXPECT_EQ(positions_.size(), reports);
}

TEST_F(ProgressTest, FinishMovesTheParentToTheEndAndMakesItCurrent) {
  TNxProgress* root = manager_.Start("");
  TNxProgress* child = root->StartChild(30);
  TNxProgress* grandchild = child->StartChild(50);
  grandchild->SetPermille(200);
  EXPECT_EQ(manager_.Current(), grandchild);
  child->Finish();
  EXPECT_EQ(child->Child(), nullptr);  // its own child is freed
  EXPECT_EQ(child->Position(), 1000u);
  EXPECT_EQ(root->Position(), 300u);
  EXPECT_EQ(manager_.Current(), root);
  EXPECT_EQ(Bar(), 300);

  // The root has no parent: the manager moves to 1000 without an event.
  root->SetMax(10);  // so that the root's own report stays below 1000
  const size_t reports = positions_.size();
  manager_.Root()->Finish();
  EXPECT_EQ(manager_.Current(), nullptr);
  EXPECT_EQ(manager_.Position(), 1000);
  EXPECT_EQ(positions_.size(), reports + 1);
  EXPECT_EQ(Bar(), 1000);  // the root's own SetPosition(max) reported it
}

TEST_F(ProgressTest, StartAnnouncesTextStyleAndKeepsThePosition) {
  manager_.Start("Downloading...");
  EXPECT_TRUE(manager_.Active());
  EXPECT_EQ(texts_, (std::vector<std::string>{"Downloading..."}));
  EXPECT_EQ(styles_, (std::vector<bool>{false}));
  manager_.Root()->SetPosition(700);
  manager_.Stop();
  EXPECT_FALSE(manager_.Active());
  EXPECT_EQ(manager_.Root(), nullptr);
  EXPECT_EQ(manager_.Current(), nullptr);

  // The same text is announced again; the position is not reset.
  TNxProgress* root = manager_.Start("Downloading...");
  EXPECT_EQ(texts_.size(), 2u);
  EXPECT_EQ(texts_.back(), "Downloading...");
  EXPECT_EQ(manager_.Position(), 700);
  root->SetPosition(600);
  EXPECT_EQ(Bar(), 700);
  root->StartChild("Loading...", 10);
  EXPECT_EQ(texts_.back(), "Loading...");
  manager_.SetText("Loading...");
  EXPECT_EQ(texts_.size(), 3u);
}

TEST(ProgressManagerTest, EventsWithoutHandlersAreNotRaised) {
  TNxProgressManager manager;
  TNxProgress* root = manager.Start("text");
  root->StartChild(50)->SetPermille(500);
  EXPECT_EQ(manager.Position(), 250);
  EXPECT_EQ(manager.Reported(), 250);
  manager.Stop();
  manager.Stop();
}

}  // namespace
}  // namespace vantor
