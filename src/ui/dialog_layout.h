// Where everything in the message dialog goes, from measured sizes. Portable,
// so the rules are tested without a window: the button row's common width and
// positions, the client size, the icon and the text, and the extra row of the
// check-box variant and the input box.
#pragma once

#include <vector>

#include "ui/skin_metrics.h"

namespace vantor::ui {

struct TXRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  bool operator==(const TXRect&) const = default;
};

struct TXSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const TXSize&) const = default;
};

// The width every button of a frame gets: the widest caption plus the text
// margin, at least the minimum button width.
int CommonButtonWidth(const std::vector<int>& caption_widths, const TXSkinMetrics& metrics);
// The left edges of `count` buttons of `width`, left to right, laid out from
// the frame's right edge (less the frame margin) leftwards with the gap between.
std::vector<int> ButtonLefts(int frame_width, int count, int width, const TXSkinMetrics& metrics);
// What a frame needs: the buttons, the gaps between them and the frame margin on
// both sides.
int FrameNeededWidth(int count, int width, const TXSkinMetrics& metrics);

struct TXDialogLayoutInput {
  TXSize Text;  // the text measured word-wrapped within the width limit
  bool HasIcon = false;
  int CaptionWidth = 0;  // the caption in the caption font
  int FrameWidth = 0;    // FrameNeededWidth of the buttons
  TXSize Extra;          // a row under the text (check box, prompt and edit); 0 x 0: none
};

struct TXDialogLayout {
  TXSize Client;
  TXRect Icon;  // empty when there is no icon
  TXRect Text;
  TXRect Extra;  // empty when there is none
  TXRect Panel;  // the button row's panel along the bottom, bevel included
};

TXDialogLayout LayoutDialog(const TXDialogLayoutInput& input, const TXSkinMetrics& metrics);

// The height of the bottom panel: twice the margin, a button and the bevel.
int PanelHeight(const TXSkinMetrics& metrics);

// The form's top-left corner that centres it in `area` (integer halves).
TXRect CentreIn(const TXRect& area, TXSize form);

}  // namespace vantor::ui
