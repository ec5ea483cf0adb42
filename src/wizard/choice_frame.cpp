#include "wizard/choice_frame.h"

#include "wizard/wizard_engine.h"

namespace vantor {

TXInstallChoiceFrm::TXInstallChoiceFrm(TXInstallWizardEngine* engine)
    : TXCustomInstallFrame(engine) {
  SetSize(kDefaultWidth, kFrameHeight);
  uint32_t panel_color = engine != nullptr ? engine->PanelColor : 0;
  Model().Add(
      {.Name = "TopPanel", .Kind = TXControlKind::Panel, .Width = kDefaultWidth, .Height = 60});
  Model().Add({.Name = "LogoImage",
               .Kind = TXControlKind::Image,
               .Left = 12,
               .Top = 4,
               .Width = 48,
               .Height = 48,
               .Caption = LogoImageName(DisplayDpi)});
  // The title's shadow (one pixel off) takes the panel's colour.
  Model().Add({.Name = "MainTitle",
               .Kind = TXControlKind::Label,
               .Left = 74,
               .Top = 4,
               .Width = 511,
               .Height = 48,
               .Color = panel_color});
  Model().Add({.Name = "ContentPanel",
               .Kind = TXControlKind::Panel,
               .Top = 60,
               .Width = kDefaultWidth,
               .Height = kFrameHeight - 60,
               .Color = panel_color});
}

void TXInstallChoiceFrm::SetTitle(const std::string& text) {
  Control("MainTitle").Caption = text;
}

void TXInstallChoiceFrm::AddTextLine(const char* name, int32_t top, const char* caption) {
  Model().Add({.Name = name,
               .Kind = TXControlKind::Label,
               .Left = 12,
               .Top = top,
               .Width = 589,
               .Height = 16,
               .Caption = caption});
}

}  // namespace vantor
