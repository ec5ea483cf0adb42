// Making a caption fit its control when a language's text is longer than the
// box the page's layout gives it. Portable, so the rules are tested without a
// window; the Win32 layer only measures text in the control's font.
//
// The order is what keeps the most of the text readable: first the free room
// around the control (wider, then taller with the text wrapped), then a
// slightly smaller font, and only then an ellipsis. Growing never reaches
// into another control or out of the control's frame, so nothing overlaps.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ui/dialog_layout.h"

namespace vantor::ui {

// How far a control's box may grow: right and bottom edges it must not pass.
struct TXTextRoom {
  int MaxRight = 0;
  int MaxBottom = 0;
  bool operator==(const TXTextRoom&) const = default;
};

// The room around `box`: up to the nearest sibling to its right that shares
// some of its rows and the nearest one below that shares some of its columns,
// each less `gap`, and never beyond `frame` (less `gap`). A sibling that
// already overlaps the box on the right (a label laid out under the edit
// beside it) limits the room too, so the box may have to shrink.
TXTextRoom RoomAround(const TXRect& box, const std::vector<TXRect>& siblings, const TXRect& frame,
                      int gap);

struct TXFitRequest {
  TXRect Box;              // as the page lays it out
  TXTextRoom Room;         // from RoomAround
  bool MultiLine = false;  // the text may wrap onto more lines
  int Padding = 0;         // width the control adds to its text (a check box's box)
  int FontSteps = 0;       // how many smaller fonts may be tried
};

struct TXTextFit {
  TXRect Box;
  int FontStep = 0;  // 0: the control's own font; n: n steps smaller
  bool Ellipsis = false;
  bool operator==(const TXTextFit&) const = default;
};

// The text's size in font step `font_step`: on one line when `width_limit` is
// 0 or less, otherwise word-wrapped within it.
using TXTextMeasure = std::function<TXSize(int width_limit, int font_step)>;

TXTextFit FitText(const TXFitRequest& request, const TXTextMeasure& measure);

// A label on the left of an input control (the edit of a folder name, a
// list), both in one row of a page.
struct TXLabelBeside {
  int LabelLeft = 0;
  int TextWidth = 0;   // the label's caption on one line
  int ColumnLeft = 0;  // the input control's left edge
  int ColumnWidth = 0;
};

// How far a column of input controls moves right (keeping its right edge) so
// that every label before it fits on one line with `gap` to spare; at most so
// far that each input keeps `keep_percent` of its width. A label cut on one
// line is harder to read than a slightly narrower edit.
int ColumnShift(const std::vector<TXLabelBeside>& labels, int gap, int keep_percent);

// Where a text that does not fit is cut before its ellipsis: the longest
// start of `text` (a byte length) that `fits`, ending before a blank or a line
// break when one such start fits, else at any UTF-8 character boundary. 0 when
// not even one character fits. `fits` measures that start with the ellipsis.
size_t EllipsisCut(const std::string& text, const std::function<bool(size_t)>& fits);

// Widths of a row of buttons that share `available` pixels with `gap` between
// neighbours: each as wide as its layout says or its caption needs. When they
// would not fit together, the widest give way first, never below their layout
// width; what then still does not fit is the caller's to shrink.
std::vector<int> FitButtonWidths(const std::vector<int>& needed, const std::vector<int>& layout,
                                 int gap, int available);

}  // namespace vantor::ui
