// Which input a label names, by where the two stand: the nearest input to the
// label's right in its row, else the nearest one just below it. The label's
// access key moves the focus there, as a caption before a field does in a
// dialog. Portable, so the rule is tested without a window.
#pragma once

#include <vector>

#include "ui/dialog_layout.h"

namespace vantor::ui {

// The index in `inputs` of the input `label` names, or -1. An input below
// counts when it starts at most `below_gap` pixels under the label and
// overlaps it across.
int NamedInput(const TXRect& label, const std::vector<TXRect>& inputs, int below_gap);

}  // namespace vantor::ui
