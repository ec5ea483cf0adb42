#include "ui/command_frame.h"

#include <array>
#include <climits>

#include "lang/lg_keys.h"

namespace vantor::ui {
namespace {

using F = TXCommandFrameClass;

constexpr std::array<TXCommandButtonDef, 1> kOK = {{{kTextOK, kResultOK}}};
constexpr std::array<TXCommandButtonDef, 1> kClose = {{{kTextClose, kResultOK}}};
constexpr std::array<TXCommandButtonDef, 2> kOKCancel = {
    {{kTextOK, kResultOK}, {kTextCancel, kResultCancel}}};
constexpr std::array<TXCommandButtonDef, 2> kYesNo = {
    {{kTextYes, kResultYes}, {kTextNo, kResultNo}}};
constexpr std::array<TXCommandButtonDef, 2> kStopContinue = {
    {{kTextStop, kResultYes}, {kTextContinue, kResultNo}}};
constexpr std::array<TXCommandButtonDef, 2> kResumeExitSetup = {
    {{kTextResume, kResultOK}, {kTextExitSetup, kResultCancel}}};
constexpr std::array<TXCommandButtonDef, 3> kRenameOverwriteCancel = {
    {{kTextRename, kResultRename},
     {kTextOverwrite, kResultOverwrite},
     {kTextCancel, kResultCancel}}};

const TXCommandFrameDef kDefs[] = {
    {kOK, -1},
    {kClose, -1},
    {kOKCancel, 1},
    {kYesNo, 1},
    {kStopContinue, 1},
    {kResumeExitSetup, -1},
    {kRenameOverwriteCancel, 2},
};

}  // namespace

const TXCommandFrameDef& CommandFrameDef(TXCommandFrameClass frame) {
  const auto index = static_cast<size_t>(frame);
  // An out-of-range class (a cast from stored or foreign data) offers OK.
  return index < std::size(kDefs) ? kDefs[index] : kDefs[0];
}

TXCommandFrameModel::TXCommandFrameModel(TXCommandFrameClass frame) : frame_(frame) {
  for (const TXCommandButtonDef& def : CommandFrameDef(frame).Buttons)
    buttons_.push_back({def.Result, true, true});
}

std::vector<uint32_t> TXCommandFrameModel::CaptionKeys() const {
  std::vector<uint32_t> keys;
  for (const TXCommandButtonDef& def : CommandFrameDef(frame_).Buttons) keys.push_back(def.TextKey);
  return keys;
}

int TXCommandFrameModel::IndexOfTag(intptr_t tag) const {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i].Tag == tag) return static_cast<int>(i);
  }
  return -1;
}

bool TXCommandFrameModel::HandleMessage(unsigned message, intptr_t wparam, intptr_t lparam) {
  if (message != kFrameSetButtonVisible && message != kFrameSetButtonEnabled &&
      message != kFrameSetButtonTag)
    return false;
  const int index = IndexOfTag(wparam);
  if (index < 0) return false;
  TXCommandButtonState& button = buttons_[static_cast<size_t>(index)];
  if (message == kFrameSetButtonVisible) {
    button.Visible = lparam != 0;
  } else if (message == kFrameSetButtonEnabled) {
    button.Enabled = lparam != 0;
  } else {
    // A tag travels as a pointer-sized value; the result stays an int.
    if (lparam < INT_MIN || lparam > INT_MAX) return false;
    button.Tag = static_cast<int>(lparam);
  }
  return true;
}

int TXCommandFrameModel::DefaultIndex(int default_result) const {
  return IndexOfTag(default_result);
}

std::vector<int> TXCommandFrameModel::TabOrder(int default_result) const {
  const int count = static_cast<int>(buttons_.size());
  const int first = DefaultIndex(default_result) < 0 ? 0 : DefaultIndex(default_result);
  std::vector<int> order;
  for (int i = 0; i < count; ++i) order.push_back((first + i) % count);
  return order;
}

int TXCommandFrameModel::CancelIndex() const {
  const int index = CommandFrameDef(frame_).CancelIndex;
  return index >= 0 && CanPress(index) ? index : -1;
}

int TXCommandFrameModel::CloseResult(int default_result) const {
  const int index = CommandFrameDef(frame_).CancelIndex;
  return index >= 0 ? buttons_[static_cast<size_t>(index)].Tag : default_result;
}

bool TXCommandFrameModel::CanPress(int index) const {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return false;
  const TXCommandButtonState& button = buttons_[static_cast<size_t>(index)];
  return button.Visible && button.Enabled;
}

int PressResult(int tag, std::optional<intptr_t> controller_answer) {
  int result = tag;
  if (controller_answer && *controller_answer != 0 && *controller_answer >= INT_MIN &&
      *controller_answer <= INT_MAX)
    result = static_cast<int>(*controller_answer);
  return result < 0 ? 0 : result;
}

}  // namespace vantor::ui
