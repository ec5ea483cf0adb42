#include "ui/command_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "lang/lg_keys.h"

namespace vantor::ui {
namespace {

using F = TXCommandFrameClass;

struct FrameCase {
  F frame;
  std::vector<uint32_t> keys;
  std::vector<int> results;
  int cancel_index;
};

TEST(CommandFrameTest, EveryFrameHasItsButtonsKeysResultsAndCancelButton) {
  const FrameCase cases[] = {
      {F::TXCmdOK, {kTextOK}, {1}, -1},
      {F::TXCmdClose, {kTextClose}, {1}, -1},
      {F::TXCmdOKCancel, {0x81004792, 0x8100BEF5}, {1, 2}, 1},
      {F::TXCmdYesNo, {0x8100AF97, 0x8100B6D6}, {6, 7}, 1},
      {F::TXCmdStopContinue, {0x81002A49, 0x81005034}, {6, 7}, 1},
      {F::TXCmdResumeExitSetup, {0x81004F0D, 0x81009C03}, {1, 2}, -1},
      {F::TXCmdRenameOverwriteCancel, {0x8100B3C2, 0x81004795, 0x8100BEF5}, {1, 4, 2}, 2},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.frame));
    TXCommandFrameModel model(c.frame);
    EXPECT_EQ(c.keys, model.CaptionKeys());
    std::vector<int> tags;
    for (const auto& button : model.Buttons()) tags.push_back(button.Tag);
    EXPECT_EQ(c.results, tags);
    EXPECT_EQ(c.cancel_index, model.CancelIndex());
    // Closing without a button: the cancel button's result, else the default.
    const int close = model.CloseResult(99);
    EXPECT_EQ(c.cancel_index >= 0 ? c.results[static_cast<size_t>(c.cancel_index)] : 99, close);
  }
}

TEST(CommandFrameTest, DefaultButtonAndTabOrderStartAtTheDefaultResultAndWrap) {
  TXCommandFrameModel three(F::TXCmdRenameOverwriteCancel);
  EXPECT_EQ(1, three.DefaultIndex(kResultOverwrite));
  EXPECT_EQ((std::vector<int>{1, 2, 0}), three.TabOrder(kResultOverwrite));
  EXPECT_EQ((std::vector<int>{2, 0, 1}), three.TabOrder(kResultCancel));
  // A default result no button has: no default button, tab order from the left.
  EXPECT_EQ(-1, three.DefaultIndex(5));
  EXPECT_EQ((std::vector<int>{0, 1, 2}), three.TabOrder(5));
  // Stop/Continue with default 7: the right-hand button, which Escape also presses.
  TXCommandFrameModel stop(F::TXCmdStopContinue);
  EXPECT_EQ(1, stop.DefaultIndex(kResultNo));
  EXPECT_EQ(1, stop.CancelIndex());
}

TEST(CommandFrameTest, FrameMessagesAddressButtonsByTag) {
  TXCommandFrameModel model(F::TXCmdRenameOverwriteCancel);
  EXPECT_TRUE(model.HandleMessage(kFrameSetButtonVisible, kResultOverwrite, 0));
  EXPECT_FALSE(model.Buttons()[1].Visible);
  EXPECT_TRUE(model.HandleMessage(kFrameSetButtonEnabled, kResultCancel, 0));
  EXPECT_FALSE(model.Buttons()[2].Enabled);
  // A hidden or disabled cancel button is not pressed by Escape, but closing
  // still answers its result.
  EXPECT_EQ(-1, model.CancelIndex());
  EXPECT_EQ(kResultCancel, model.CloseResult(kResultOverwrite));
  EXPECT_FALSE(model.CanPress(1));
  EXPECT_TRUE(model.HandleMessage(kFrameSetButtonEnabled, kResultCancel, 1));
  EXPECT_EQ(2, model.CancelIndex());

  // A new tag: the button is addressed by it from then on and returns it.
  EXPECT_TRUE(model.HandleMessage(kFrameSetButtonTag, kResultRename, 11));
  EXPECT_EQ(11, model.Buttons()[0].Tag);
  EXPECT_FALSE(model.HandleMessage(kFrameSetButtonVisible, kResultRename, 0));
  EXPECT_TRUE(model.HandleMessage(kFrameSetButtonVisible, 11, 0));
  EXPECT_EQ(0, model.DefaultIndex(11));
  // Unknown tags, other messages and tags beyond an int change nothing.
  EXPECT_FALSE(model.HandleMessage(kFrameSetButtonTag, 42, 1));
  EXPECT_FALSE(model.HandleMessage(kFramePress, 11, 1));
  if (sizeof(intptr_t) > sizeof(int)) {
    EXPECT_FALSE(model.HandleMessage(kFrameSetButtonTag, 11, static_cast<intptr_t>(1) << 40));
    EXPECT_EQ(11, model.Buttons()[0].Tag);
  }
}

TEST(CommandFrameTest, PressResultTakesTheControllersNonZeroAnswerAndNeverGoesNegative) {
  struct Case {
    int tag;
    std::optional<intptr_t> answer;
    int result;
    bool closes;
  };
  const Case cases[] = {
      {6, std::nullopt, 6, true},
      {6, 0, 6, true},
      {6, 9, 9, true},
      {6, -3, 0, false},
      {-4, std::nullopt, 0, false},
      {0, std::nullopt, 0, false},
  };
  for (const Case& c : cases) {
    const int result = PressResult(c.tag, c.answer);
    EXPECT_EQ(c.result, result) << c.tag;
    EXPECT_EQ(c.closes, PressClosesForm(result)) << c.tag;
  }
}

TEST(CommandFrameTest, AnUnknownFrameClassOffersOK) {
  TXCommandFrameModel model(static_cast<F>(77));
  ASSERT_EQ(1u, model.Buttons().size());
  EXPECT_EQ(kResultOK, model.Buttons()[0].Tag);
}

}  // namespace
}  // namespace vantor::ui
