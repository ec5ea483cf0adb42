#include "ui/dialog_layout.h"

#include <gtest/gtest.h>

#include "ui/mnemonics.h"

namespace vantor::ui {
namespace {

TEST(DialogLayoutTest, ButtonsOf75PixelsSit81ApartFromTheRightEdge) {
  TXSkinMetrics m;
  m.FrameMargin = 6;  // the classic layout: the right-most button at W - 81
  const int width = CommonButtonWidth({30, 40, 51}, m);
  EXPECT_EQ(75, width);
  EXPECT_EQ((std::vector<int>{400 - 243, 400 - 162, 400 - 81}), ButtonLefts(400, 3, width, m));
  EXPECT_EQ(3 * 75 + 2 * 6 + 2 * 6, FrameNeededWidth(3, 75, m));
  EXPECT_EQ(0, FrameNeededWidth(0, 75, m));
}

TEST(DialogLayoutTest, AWideCaptionWidensEveryButton) {
  const TXSkinMetrics m;
  const int width = CommonButtonWidth({20, 120, 30}, m);
  EXPECT_EQ(120 + m.ButtonTextMargin, width);
  const std::vector<int> lefts = ButtonLefts(600, 3, width, m);
  EXPECT_EQ(600 - m.FrameMargin - width, lefts[2]);
  EXPECT_EQ(lefts[2] - m.ButtonGap - width, lefts[1]);
  EXPECT_EQ(lefts[1] - m.ButtonGap - width, lefts[0]);
}

TEST(DialogLayoutTest, MetricsScaleWithTheDpi) {
  struct Case {
    int dpi, margin, button_height, min_width;
  };
  for (const Case& c : {Case{96, 12, 23, 75}, Case{120, 15, 29, 94}, Case{144, 18, 35, 113},
                        Case{192, 24, 46, 150}, Case{0, 12, 23, 75}}) {
    const TXSkinMetrics m = ScaledMetrics(c.dpi);
    EXPECT_EQ(c.margin, m.DialogMargin) << c.dpi;
    EXPECT_EQ(c.button_height, m.ButtonHeight) << c.dpi;
    EXPECT_EQ(c.min_width, m.MinButtonWidth) << c.dpi;
  }
}

TEST(DialogLayoutTest, ClientSizeFollowsTheWidestPartAndTheTallerOfTextAndIcon) {
  const TXSkinMetrics m;
  const int margin = m.DialogMargin;
  const int panel = PanelHeight(m);
  EXPECT_EQ(2 * margin + m.ButtonHeight + m.BevelHeight, panel);
  struct Case {
    const char* name;
    TXDialogLayoutInput input;
    int width, height;
  };
  const Case cases[] = {
      {"text decides",
       {{300, 45}, true, 50, 100, {}},
       margin + 32 + margin + 300 + margin,
       2 * margin + 45 + panel},
      {"buttons decide", {{40, 15}, false, 20, 260, {}}, 260, 2 * margin + 15 + panel},
      {"caption decides",
       {{40, 15}, false, 300, 100, {}},
       300 + 2 * m.CaptionMargin,
       2 * margin + 15 + panel},
      {"icon taller than text",
       {{100, 15}, true, 0, 0, {}},
       margin + 32 + margin + 100 + margin,
       2 * margin + 32 + panel},
      {"extra row under the text",
       {{100, 15}, false, 0, 0, {200, 23}},
       200 + 2 * margin,
       2 * margin + 15 + m.ControlGap + 23 + panel},
  };
  for (const Case& c : cases) {
    const TXDialogLayout layout = LayoutDialog(c.input, m);
    EXPECT_EQ(c.width, layout.Client.Width) << c.name;
    EXPECT_EQ(c.height, layout.Client.Height) << c.name;
    EXPECT_EQ(layout.Client.Height, layout.Panel.Bottom()) << c.name;
    // Nothing overlaps the panel or leaves the client area.
    EXPECT_LE(layout.Text.Bottom(), layout.Panel.Top - margin) << c.name;
    EXPECT_LE(layout.Text.Right(), layout.Client.Width - margin) << c.name;
    EXPECT_LE(layout.Extra.Bottom(), layout.Panel.Top - margin) << c.name;
  }
}

TEST(DialogLayoutTest, AOneLineTextIsCentredOnTheIconAndATallOneStartsAtTheMargin) {
  const TXSkinMetrics m;
  const TXDialogLayout one_line = LayoutDialog({{120, 16}, true, 0, 0, {}}, m);
  EXPECT_EQ(one_line.Icon.Top + (32 - 16) / 2, one_line.Text.Top);
  EXPECT_EQ(one_line.Icon.Right() + m.DialogMargin, one_line.Text.Left);
  const TXDialogLayout tall = LayoutDialog({{120, 64}, true, 0, 0, {}}, m);
  EXPECT_EQ(m.DialogMargin, tall.Text.Top);
  const TXDialogLayout no_icon = LayoutDialog({{120, 16}, false, 0, 0, {}}, m);
  EXPECT_EQ(m.DialogMargin, no_icon.Text.Left);
  EXPECT_EQ(0, no_icon.Icon.Width);
}

TEST(DialogLayoutTest, FormsAreCentredWithIntegerHalves) {
  EXPECT_EQ((TXRect{1280 / 2 - 301 / 2, 1024 / 2 - 151 / 2, 301, 151}),
            CentreIn({0, 0, 1280, 1024}, {301, 151}));
  EXPECT_EQ((TXRect{1280 + 100, 50, 200, 100}), CentreIn({1280, 0, 400, 200}, {200, 100}));
}

TEST(MnemonicsTest, EachCaptionGetsTheFirstFreeLetter) {
  struct Case {
    std::vector<std::string> captions;
    std::vector<std::string> texts;
    std::string keys;
  };
  const Case cases[] = {
      {{"Yes", "No"}, {"&Yes", "&No"}, "yn"},
      {{"Rename", "Overwrite", "Cancel"}, {"&Rename", "&Overwrite", "&Cancel"}, "roc"},
      {{"Fortsetzen", "Setup beenden"}, {"&Fortsetzen", "&Setup beenden"}, "fs"},
      // German Stop/Continue: "Beenden", "Fortsetzen"; Croatian Resume/Exit share letters.
      {{"Nastavi", "Izađi iz instalacije"}, {"&Nastavi", "&Izađi iz instalacije"}, "ni"},
      {{"OK", "Ok"}, {"&OK", "O&k"}, "ok"},
      {{"Save & Exit", "Še"}, {"&Save && Exit", "Š&e"}, "se"},
      {{"...", "1"},
       {"...", "&1"},
       std::string("\0"
                   "1",
                   2)},
  };
  for (const Case& c : cases) {
    const auto result = AssignMnemonics(c.captions);
    ASSERT_EQ(c.captions.size(), result.size());
    for (size_t i = 0; i < result.size(); ++i) {
      EXPECT_EQ(c.texts[i], result[i].Text) << c.captions[i];
      EXPECT_EQ(c.keys[i], result[i].Key) << c.captions[i];
    }
  }
}

}  // namespace
}  // namespace vantor::ui
