// The aspect classes of the framework: wizard actions and changes, background
// operations and page data. The installer's own aspects live with the wizard
// that raises them (wizard/install_aspects.h).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/aspect.h"
#include "core/error_store.h"

namespace vantor {

// Action ids of the wizard's buttons.
inline constexpr int32_t kActionCancel = -30;
inline constexpr int32_t kActionPrevious = -31;
inline constexpr int32_t kActionNext = -32;

// --- Requests and actions ---------------------------------------------------

// A request any handler may refuse by setting Refused.
class TXRequestActionAspect : public TXAspectBase<TXRequestActionAspect, TXCustomAspect> {
 public:
  static constexpr const char* kClassName = "TXRequestActionAspect";
  TXRequestActionAspect() = default;
  TXRequestActionAspect(int32_t action_id, int32_t value) : ActionID(action_id), Value(value) {}
  int32_t ActionID = 0;
  int32_t Value = 0;
  bool Refused = false;
};

// The Cancel button asks whether cancelling is allowed.
class TXRequestActionCancelAspect
    : public TXAspectBase<TXRequestActionCancelAspect, TXRequestActionAspect> {
 public:
  static constexpr const char* kClassName = "TXRequestActionCancelAspect";
  TXRequestActionCancelAspect() : TXAspectBase(kActionCancel, 0) {}
};

// A wizard action to perform.
class TXActionAspect : public TXAspectBase<TXActionAspect, TXCustomAspect> {
 public:
  static constexpr const char* kClassName = "TXActionAspect";
  TXActionAspect() = default;
  TXActionAspect(int32_t action_id, int32_t value) : ActionID(action_id), Value(value) {}
  int32_t ActionID = 0;
  int32_t Value = 0;
};

// Cancel was not refused: cancel now.
class TXActionCancelAspect : public TXAspectBase<TXActionCancelAspect, TXActionAspect> {
 public:
  static constexpr const char* kClassName = "TXActionCancelAspect";
  TXActionCancelAspect() : TXAspectBase(kActionCancel, 0) {}
};

class TXActionPreviousAspect : public TXAspectBase<TXActionPreviousAspect, TXActionAspect> {
 public:
  static constexpr const char* kClassName = "TXActionPreviousAspect";
  TXActionPreviousAspect() : TXAspectBase(kActionPrevious, 0) {}
};

class TXActionNextAspect : public TXAspectBase<TXActionNextAspect, TXActionAspect> {
 public:
  static constexpr const char* kClassName = "TXActionNextAspect";
  TXActionNextAspect() : TXAspectBase(kActionNext, 0) {}
};

// --- Changes ------------------------------------------------------------------

class TXChangedAspect : public TXAspectBase<TXChangedAspect, TXCustomAspect> {
 public:
  static constexpr const char* kClassName = "TXChangedAspect";
};

// Window events of skinned controls.
class TXShownAspect : public TXAspectBase<TXShownAspect, TXChangedAspect> {
 public:
  static constexpr const char* kClassName = "TXShownAspect";
};
class TXHiddenAspect : public TXAspectBase<TXHiddenAspect, TXChangedAspect> {
 public:
  static constexpr const char* kClassName = "TXHiddenAspect";
};
class TXMovingAspect : public TXAspectBase<TXMovingAspect, TXChangedAspect> {
 public:
  static constexpr const char* kClassName = "TXMovingAspect";
};
class TXMovedAspect : public TXAspectBase<TXMovedAspect, TXChangedAspect> {
 public:
  static constexpr const char* kClassName = "TXMovedAspect";
};
class TXSizeChangedAspect : public TXAspectBase<TXSizeChangedAspect, TXChangedAspect> {
 public:
  static constexpr const char* kClassName = "TXSizeChangedAspect";
};
class TXFocusChangedAspect : public TXAspectBase<TXFocusChangedAspect, TXChangedAspect> {
 public:
  static constexpr const char* kClassName = "TXFocusChangedAspect";
};

// The shown page changed. TXWizardPageChangedAspect<> is the class to subscribe
// to for any page id type; TXWizardPageChangedAspect<TSetupPageID> carries the id.
template <class TPageID = void>
class TXWizardPageChangedAspect;

template <>
class TXWizardPageChangedAspect<void>
    : public TXAspectBase<TXWizardPageChangedAspect<void>, TXChangedAspect> {
 public:
  static constexpr const char* kClassName = "TXWizardPageChangedAspect";
};

template <class TPageID>
class TXWizardPageChangedAspect
    : public TXAspectBase<TXWizardPageChangedAspect<TPageID>, TXWizardPageChangedAspect<>> {
 public:
  static constexpr const char* kClassName = "TXWizardPageChangedAspect<T>";
  TXWizardPageChangedAspect() = default;
  explicit TXWizardPageChangedAspect(TPageID page_id) : PageID(page_id) {}
  TPageID PageID{};
};

class TXWizardHeaderShowAspect : public TXAspectBase<TXWizardHeaderShowAspect, TXChangedAspect> {
 public:
  static constexpr const char* kClassName = "TXWizardHeaderShowAspect";
};
class TXWizardHeaderHideAspect : public TXAspectBase<TXWizardHeaderHideAspect, TXChangedAspect> {
 public:
  static constexpr const char* kClassName = "TXWizardHeaderHideAspect";
};

class TXWizardHeaderChangedAspect
    : public TXAspectBase<TXWizardHeaderChangedAspect, TXChangedAspect> {
 public:
  static constexpr const char* kClassName = "TXWizardHeaderChangedAspect";
  TXWizardHeaderChangedAspect() = default;
  TXWizardHeaderChangedAspect(std::string title, std::string subtitle, bool flag)
      : Title(std::move(title)), Subtitle(std::move(subtitle)), Flag(flag) {}
  std::string Title;
  std::string Subtitle;
  bool Flag = false;
};

// A host control changed; the controls are named "mode" and "background".
class TXWizardControlChangedAspect
    : public TXAspectBase<TXWizardControlChangedAspect, TXChangedAspect> {
 public:
  static constexpr const char* kClassName = "TXWizardControlChangedAspect";
  TXWizardControlChangedAspect() = default;
  TXWizardControlChangedAspect(std::string control_name, std::string caption, bool visible,
                               bool enabled)
      : ControlName(std::move(control_name)),
        Caption(std::move(caption)),
        Visible(visible),
        Enabled(enabled) {}
  std::string ControlName;
  std::string Caption;
  bool Visible = false;
  bool Enabled = false;
};

class TXWizardButtonChangedAspect
    : public TXAspectBase<TXWizardButtonChangedAspect, TXWizardControlChangedAspect> {
 public:
  static constexpr const char* kClassName = "TXWizardButtonChangedAspect";
};

class TXWizardPreviousButtonChangedAspect
    : public TXAspectBase<TXWizardPreviousButtonChangedAspect, TXWizardButtonChangedAspect> {
 public:
  static constexpr const char* kClassName = "TXWizardPreviousButtonChangedAspect";
  TXWizardPreviousButtonChangedAspect(std::string caption = {}, bool visible = false,
                                      bool enabled = false) {
    ControlName = "Prev";
    Caption = std::move(caption);
    Visible = visible;
    Enabled = enabled;
  }
};

class TXWizardNextButtonChangedAspect
    : public TXAspectBase<TXWizardNextButtonChangedAspect, TXWizardButtonChangedAspect> {
 public:
  static constexpr const char* kClassName = "TXWizardNextButtonChangedAspect";
  TXWizardNextButtonChangedAspect(std::string caption = {}, bool visible = false,
                                  bool enabled = false) {
    ControlName = "Next";
    Caption = std::move(caption);
    Visible = visible;
    Enabled = enabled;
  }
};

class TXWizardCancelButtonChangedAspect
    : public TXAspectBase<TXWizardCancelButtonChangedAspect, TXWizardButtonChangedAspect> {
 public:
  static constexpr const char* kClassName = "TXWizardCancelButtonChangedAspect";
  TXWizardCancelButtonChangedAspect(std::string caption = {}, bool visible = false,
                                    bool enabled = false) {
    ControlName = "Cancel";
    Caption = std::move(caption);
    Visible = visible;
    Enabled = enabled;
  }
};

// --- Operations (background work) -------------------------------------------

class TXOperationAspect : public TXAspectBase<TXOperationAspect, TXCustomAspect> {
 public:
  static constexpr const char* kClassName = "TXOperationAspect";
};

class TXCustomOperationTerminatedAspect
    : public TXAspectBase<TXCustomOperationTerminatedAspect, TXOperationAspect> {
 public:
  static constexpr const char* kClassName = "TXCustomOperationTerminatedAspect";
  TXCustomOperationTerminatedAspect() = default;
  TXCustomOperationTerminatedAspect(std::string message, TXErrorData error_data)
      : Message(std::move(message)), ErrorData(std::move(error_data)) {}
  std::string Message;
  TXErrorData ErrorData;
};

// A background operation ended.
class TXOperationTerminatedAspect
    : public TXAspectBase<TXOperationTerminatedAspect, TXCustomOperationTerminatedAspect> {
 public:
  static constexpr const char* kClassName = "TXOperationTerminatedAspect";
};

class TXProgressAspect : public TXAspectBase<TXProgressAspect, TXOperationAspect> {
 public:
  static constexpr const char* kClassName = "TXProgressAspect";
  TXProgressAspect() = default;
  explicit TXProgressAspect(int32_t progress) : Progress(progress) {}
  int32_t Progress = 0;
};

// Progress changed.
class TXProgressChangedAspect : public TXAspectBase<TXProgressChangedAspect, TXProgressAspect> {
 public:
  static constexpr const char* kClassName = "TXProgressChangedAspect";
};

// --- Page data ------------------------------------------------------------------

// Fill a page from the engine's data.
class TXDialogInitDataAspect : public TXAspectBase<TXDialogInitDataAspect, TXCustomAspect> {
 public:
  static constexpr const char* kClassName = "TXDialogInitDataAspect";
};
class TXDialogInitPageDataAspect
    : public TXAspectBase<TXDialogInitPageDataAspect, TXDialogInitDataAspect> {
 public:
  static constexpr const char* kClassName = "TXDialogInitPageDataAspect";
};

// Store a page's input into the engine's data.
class TXDialogUpdateDataAspect : public TXAspectBase<TXDialogUpdateDataAspect, TXCustomAspect> {
 public:
  static constexpr const char* kClassName = "TXDialogUpdateDataAspect";
};
class TXDialogUpdatePageDataAspect
    : public TXAspectBase<TXDialogUpdatePageDataAspect, TXDialogUpdateDataAspect> {
 public:
  static constexpr const char* kClassName = "TXDialogUpdatePageDataAspect";
};

}  // namespace vantor
