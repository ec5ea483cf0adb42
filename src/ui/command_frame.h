// The command frames of the message dialog: which buttons each frame class
// offers, their captions' language keys and results, which one Escape presses,
// and the frame's state as the frame messages change it. Portable: the Win32
// frame window keeps one TXCommandFrameModel and shows what it says.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "setup/message_dialog.h"

namespace vantor::ui {

// The frame messages, addressed to a frame window; wParam names a button by its tag.
inline constexpr unsigned kFrameSetButtonVisible = 32870;  // lParam: visible
inline constexpr unsigned kFrameSetButtonEnabled = 32871;  // lParam: enabled
inline constexpr unsigned kFrameSetButtonTag = 32872;      // lParam: the new tag
// Sent by a frame to its controlling window: once with the frame's window
// handle as wParam, and on every press with the tag as wParam (a non-zero
// answer replaces the result).
inline constexpr unsigned kFrameAnnounce = 32878;
inline constexpr unsigned kFramePress = 32879;

struct TXCommandButtonDef {
  uint32_t TextKey;
  int Result;
};

struct TXCommandFrameDef {
  std::span<const TXCommandButtonDef> Buttons;  // left to right
  int CancelIndex;                              // the button Escape presses; -1: none
};

const TXCommandFrameDef& CommandFrameDef(TXCommandFrameClass frame);

struct TXCommandButtonState {
  int Tag = 0;
  bool Visible = true;
  bool Enabled = true;
};

class TXCommandFrameModel {
 public:
  explicit TXCommandFrameModel(TXCommandFrameClass frame);

  TXCommandFrameClass FrameClass() const { return frame_; }
  const std::vector<TXCommandButtonState>& Buttons() const { return buttons_; }
  // The language keys of the captions, left to right.
  std::vector<uint32_t> CaptionKeys() const;

  // Answers a frame message; false for other messages and for a tag no button
  // has (then nothing changes). Each applies to the first button with the tag.
  bool HandleMessage(unsigned message, intptr_t wparam, intptr_t lparam);

  // The button that the default result names, -1 when none does.
  int DefaultIndex(int default_result) const;
  // The tab order: the default button, the ones after it, then the earlier ones.
  std::vector<int> TabOrder(int default_result) const;
  // The button Escape presses, -1 when the frame has none or it cannot be
  // pressed now (hidden or disabled).
  int CancelIndex() const;
  // The result of closing the form without a button: the cancel button's tag
  // when the frame has one, otherwise the default result.
  int CloseResult(int default_result) const;
  // Whether pressing the button at `index` does anything now.
  bool CanPress(int index) const;

 private:
  int IndexOfTag(intptr_t tag) const;

  TXCommandFrameClass frame_;
  std::vector<TXCommandButtonState> buttons_;
};

// The result of pressing a button with `tag`: a non-zero answer of the
// controlling window replaces it, and a negative result becomes 0.
int PressResult(int tag, std::optional<intptr_t> controller_answer);
// Only a result above 0 closes the form.
inline bool PressClosesForm(int result) {
  return result > 0;
}

}  // namespace vantor::ui
