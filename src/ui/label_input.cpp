#include "ui/label_input.h"

#include <cstddef>

namespace vantor::ui {

int NamedInput(const TXRect& label, const std::vector<TXRect>& inputs, int below_gap) {
  int beside = -1;
  int below = -1;
  for (int i = 0; i < static_cast<int>(inputs.size()); ++i) {
    const TXRect& input = inputs[static_cast<std::size_t>(i)];
    if (input.Top < label.Bottom() && input.Bottom() > label.Top) {
      // A label's box often spans the page; what counts is the input's left edge.
      if (input.Left > label.Left &&
          (beside < 0 || input.Left < inputs[static_cast<std::size_t>(beside)].Left))
        beside = i;
    } else if (input.Top >= label.Bottom() && input.Top - label.Bottom() <= below_gap &&
               input.Left < label.Right() && input.Right() > label.Left) {
      if (below < 0 || input.Top < inputs[static_cast<std::size_t>(below)].Top) below = i;
    }
  }
  return beside >= 0 ? beside : below;
}

}  // namespace vantor::ui
