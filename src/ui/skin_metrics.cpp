#include "ui/skin_metrics.h"

#include <cstdint>
#include <initializer_list>

namespace vantor::ui {

int ScaleToDpi(int pixels_at_96, int dpi) {
  if (dpi <= 0) dpi = 96;
  const int64_t scaled = static_cast<int64_t>(pixels_at_96) * dpi;
  return static_cast<int>(scaled >= 0 ? (scaled + 48) / 96 : -((-scaled + 48) / 96));
}

TXSkinMetrics ScaledMetrics(int dpi) {
  TXSkinMetrics m;
  for (int* value : {&m.DialogMargin, &m.CaptionMargin, &m.ButtonHeight, &m.MinButtonWidth,
                     &m.ButtonTextMargin, &m.ButtonGap, &m.FrameMargin, &m.ButtonTop, &m.IconSize,
                     &m.BevelHeight, &m.ControlGap, &m.EditHeight, &m.CheckBoxHeight})
    *value = ScaleToDpi(*value, dpi);
  return m;
}

}  // namespace vantor::ui
