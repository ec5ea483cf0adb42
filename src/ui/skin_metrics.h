// The skin's measures, in pixels at 96 DPI, and their scaling to a display's
// DPI. The message dialog and the main window take every margin from here so
// that the two look alike.
#pragma once

namespace vantor::ui {

struct TXSkinMetrics {
  int DialogMargin = 12;   // around the text, the icon and the button row
  int CaptionMargin = 36;  // each side of the caption: room for icon and close box
  int ButtonHeight = 23;
  int MinButtonWidth = 75;
  int ButtonTextMargin = 24;  // added to a caption's width (both sides together)
  int ButtonGap = 6;          // between two buttons
  int FrameMargin = 12;       // from the last button to the frame's right edge
  int ButtonTop = 6;          // from the frame's top to the buttons
  int IconSize = 32;
  int BevelHeight = 2;  // the line above the button row
  int ControlGap = 8;   // between the text and a check box or an edit
  int EditHeight = 23;
  int CheckBoxHeight = 17;
};

// Scales a 96-DPI length to `dpi`, rounding half away from zero.
int ScaleToDpi(int pixels_at_96, int dpi);
// Every measure scaled; a DPI of 0 or below counts as 96.
TXSkinMetrics ScaledMetrics(int dpi);

}  // namespace vantor::ui
