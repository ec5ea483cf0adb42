#include "ui/text_fit.h"

#include <algorithm>
#include <climits>

namespace vantor::ui {

TXTextRoom RoomAround(const TXRect& box, const std::vector<TXRect>& siblings, const TXRect& frame,
                      int gap) {
  TXTextRoom room{frame.Right() - gap, frame.Bottom() - gap};
  for (const TXRect& s : siblings) {
    const bool shares_rows = s.Top < box.Bottom() && s.Bottom() > box.Top;
    if (shares_rows && s.Left > box.Left) room.MaxRight = std::min(room.MaxRight, s.Left - gap);
  }
  // Below, anything in the columns the box may come to cover counts.
  const int right = std::max(box.Right(), room.MaxRight);
  for (const TXRect& s : siblings) {
    const bool shares_rows = s.Top < box.Bottom() && s.Bottom() > box.Top;
    const bool shares_columns = s.Left < right && s.Right() > box.Left;
    if (!shares_rows && shares_columns && s.Top > box.Top)
      room.MaxBottom = std::min(room.MaxBottom, s.Top - gap);
  }
  return room;
}

TXTextFit FitText(const TXFitRequest& request, const TXTextMeasure& measure) {
  TXRect box = request.Box;
  const int max_width = std::max(0, request.Room.MaxRight - box.Left);
  const int max_height = std::max(0, request.Room.MaxBottom - box.Top);
  box.Width = std::min(box.Width, max_width);
  const int widest = std::max(box.Width, max_width);
  const int tallest = std::max(box.Height, max_height);
  const int padding = request.Padding;
  for (int step = 0; step <= request.FontSteps; ++step) {
    if (!request.MultiLine) {
      const int need = measure(0, step).Width + padding;
      if (need <= box.Width) return {box, step, false};
      if (need <= widest) return {{box.Left, box.Top, need, box.Height}, step, false};
      continue;
    }
    const TXSize wrapped = measure(std::max(1, box.Width - padding), step);
    const bool wrapped_fits_width = wrapped.Width + padding <= box.Width;
    if (wrapped_fits_width && wrapped.Height <= box.Height) return {box, step, false};
    // Wider at the height the layout meant, then taller at its width, then both.
    const TXSize wide = measure(std::max(1, widest - padding), step);
    const int wide_width = std::max(box.Width, std::min(widest, wide.Width + padding));
    if (wide.Width + padding <= widest && wide.Height <= box.Height)
      return {{box.Left, box.Top, wide_width, box.Height}, step, false};
    if (wrapped_fits_width && wrapped.Height <= tallest)
      return {{box.Left, box.Top, box.Width, wrapped.Height}, step, false};
    if (wide.Width + padding <= widest && wide.Height <= tallest)
      return {{box.Left, box.Top, wide_width, std::max(box.Height, wide.Height)}, step, false};
  }
  // Nothing fits: all the room, the smallest font, and the end cut off visibly.
  return {{box.Left, box.Top, widest, request.MultiLine ? tallest : box.Height},
          request.FontSteps,
          true};
}

int ColumnShift(const std::vector<TXLabelBeside>& labels, int gap, int keep_percent) {
  int shift = 0;
  int most = labels.empty() ? 0 : INT_MAX;
  for (const TXLabelBeside& label : labels) {
    shift = std::max(shift, label.LabelLeft + label.TextWidth + gap - label.ColumnLeft);
    most = std::min(most, label.ColumnWidth * (100 - std::clamp(keep_percent, 0, 100)) / 100);
  }
  return std::clamp(shift, 0, std::max(most, 0));
}

size_t EllipsisCut(const std::string& text, const std::function<bool(size_t)>& fits) {
  // The starts grow with their length and so does their width: the last one
  // that fits is found by halving.
  auto longest = [&fits](const std::vector<size_t>& starts) -> size_t {
    size_t low = 0, high = starts.size();
    while (low < high) {
      const size_t mid = low + (high - low) / 2;
      if (fits(starts[mid]))
        low = mid + 1;
      else
        high = mid;
    }
    return low == 0 ? 0 : starts[low - 1];
  };
  std::vector<size_t> words, characters;
  for (size_t i = 1; i < text.size(); ++i) {
    const bool blank = text[i] == ' ' || text[i] == '\n' || text[i] == '\r';
    const bool after_blank = text[i - 1] == ' ' || text[i - 1] == '\n' || text[i - 1] == '\r';
    if (blank && !after_blank) words.push_back(i);
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) characters.push_back(i);
  }
  const size_t at_word = longest(words);
  return at_word > 0 ? at_word : longest(characters);
}

std::vector<int> FitButtonWidths(const std::vector<int>& needed, const std::vector<int>& layout,
                                 int gap, int available) {
  const size_t n = std::min(needed.size(), layout.size());
  std::vector<int> want(n);
  int cap = 0;
  for (size_t i = 0; i < n; ++i) {
    want[i] = std::max(needed[i], layout[i]);
    cap = std::max(cap, want[i]);
  }
  auto widths_at = [&](int limit) {
    std::vector<int> widths(n);
    for (size_t i = 0; i < n; ++i) widths[i] = std::max(layout[i], std::min(want[i], limit));
    return widths;
  };
  auto total = [&](const std::vector<int>& widths) {
    int sum = n > 0 ? static_cast<int>(n - 1) * gap : 0;
    for (int w : widths) sum += w;
    return sum;
  };
  if (total(want) <= available) return want;
  // The largest common cap that fits; the layout widths stay in any case.
  int low = 0, high = cap;
  while (low < high) {
    const int mid = low + (high - low + 1) / 2;
    if (total(widths_at(mid)) <= available)
      low = mid;
    else
      high = mid - 1;
  }
  return widths_at(low);
}

}  // namespace vantor::ui
