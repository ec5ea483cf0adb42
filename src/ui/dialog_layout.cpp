#include "ui/dialog_layout.h"

#include <algorithm>

namespace vantor::ui {

int CommonButtonWidth(const std::vector<int>& caption_widths, const TXSkinMetrics& metrics) {
  int width = metrics.MinButtonWidth;
  for (int caption : caption_widths) width = std::max(width, caption + metrics.ButtonTextMargin);
  return width;
}

std::vector<int> ButtonLefts(int frame_width, int count, int width, const TXSkinMetrics& metrics) {
  std::vector<int> lefts(static_cast<size_t>(std::max(count, 0)));
  int right = frame_width - metrics.FrameMargin;
  for (int i = count - 1; i >= 0; --i) {
    lefts[static_cast<size_t>(i)] = right - width;
    right -= width + metrics.ButtonGap;
  }
  return lefts;
}

int FrameNeededWidth(int count, int width, const TXSkinMetrics& metrics) {
  if (count <= 0) return 0;
  return count * width + (count - 1) * metrics.ButtonGap + 2 * metrics.FrameMargin;
}

int PanelHeight(const TXSkinMetrics& metrics) {
  return 2 * metrics.DialogMargin + metrics.ButtonHeight + metrics.BevelHeight;
}

TXDialogLayout LayoutDialog(const TXDialogLayoutInput& input, const TXSkinMetrics& metrics) {
  const int margin = metrics.DialogMargin;
  const int icon = input.HasIcon ? metrics.IconSize : 0;
  const int text_left = margin + (input.HasIcon ? icon + margin : 0);
  const bool has_extra = input.Extra.Width > 0 || input.Extra.Height > 0;

  // The text column holds the text and the extra row under it.
  const int column_width = std::max(input.Text.Width, input.Extra.Width);
  const int column_height =
      input.Text.Height + (has_extra ? metrics.ControlGap + input.Extra.Height : 0);
  const int content_width = (text_left - margin) + column_width;

  TXDialogLayout layout;
  // The frame brings its own margins; the content gets the dialog's on both sides.
  const int min_width = input.CaptionWidth + 2 * metrics.CaptionMargin;
  layout.Client.Width = std::max({content_width + 2 * margin, input.FrameWidth, min_width});
  const int body_height = std::max(column_height, icon);
  const int panel_height = PanelHeight(metrics);
  layout.Client.Height = 2 * margin + body_height + panel_height;

  if (input.HasIcon) layout.Icon = {margin, margin, icon, icon};
  int text_top = margin;
  // A text shorter than the icon is centred against it.
  if (input.HasIcon && column_height < icon) text_top = margin + (icon - column_height) / 2;
  layout.Text = {text_left, text_top, input.Text.Width, input.Text.Height};
  if (has_extra)
    layout.Extra = {text_left, text_top + input.Text.Height + metrics.ControlGap,
                    layout.Client.Width - text_left - margin, input.Extra.Height};
  layout.Panel = {0, layout.Client.Height - panel_height, layout.Client.Width, panel_height};
  return layout;
}

TXRect CentreIn(const TXRect& area, TXSize form) {
  return {area.Left + area.Width / 2 - form.Width / 2, area.Top + area.Height / 2 - form.Height / 2,
          form.Width, form.Height};
}

}  // namespace vantor::ui
