// The portable model of a page's controls. A frame is a list of named controls
// that its own operations fill from the engine and read back; a view (the Win32
// layer) only draws what the list says and reports the user's input to the
// frame (TXCustomFrame::UserClick and friends). No flow rule lives in a view.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

enum class TXControlKind : uint8_t {
  Panel,
  Label,  // word-wrapped or single-line text (Caption)
  Image,  // a named image of the engine (Caption holds the name)
  Button,
  ComboBox,        // drop-down list: Items, ItemIndex
  LocaleBox,       // the language box; its entries live in a TXLocaleComboBox
  Edit,            // single-line text (Caption)
  CheckBox,        // Caption, Checked
  ListBox,         // sorted list: Items, ItemIndex
  GroupCheckList,  // groups (Level 0) each followed by its items (Level 1)
  RichText,        // read-only lines (Items; Level 1 = bulleted)
  FolderTree,      // the shell's folder tree; Caption holds the selected path
  ProgressBar,     // Position 0..1000; Marquee for indeterminate
};

// An entry of a list, a group check list or a rich text.
struct TXControlItem {
  std::string Caption;
  bool Checked = false;
  // A required entry re-checks itself whenever it is clicked.
  bool Required = false;
  uint8_t Level = 0;
  // The script object the entry stands for (not owned).
  const void* Data = nullptr;

  bool operator==(const TXControlItem&) const = default;
};

struct TXControlModel {
  std::string Name;
  TXControlKind Kind = TXControlKind::Label;
  // Pixels at 96 DPI, relative to the frame (or to the command panel).
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  std::string Caption;
  bool Visible = true;
  bool Enabled = true;
  bool Checked = false;
  std::vector<TXControlItem> Items;
  int32_t ItemIndex = -1;
  int32_t Position = 0;
  bool Marquee = false;
  // Title labels: font size in points (0: the interface font) and colour.
  int32_t FontSize = 0;
  uint32_t FontColor = 0;
  // A panel's colour; a title's shadow colour (0: no shadow).
  uint32_t Color = 0;
};

// The screen's DPI as the view reports it; frames pick their logo by it.
extern int32_t DisplayDpi;
// "logo" at 96 DPI, "logo_x2" otherwise.
const char* LogoImageName(int32_t dpi);

class TXFrameModel {
 public:
  // Appends a control; references to controls stay valid (controls are never removed).
  TXControlModel& Add(TXControlModel control);
  TXControlModel* Find(std::string_view name);
  const TXControlModel* Find(std::string_view name) const;
  // The named control; a name that is not there is a programming error (throws).
  TXControlModel& operator[](std::string_view name);
  const TXControlModel& operator[](std::string_view name) const;
  const std::deque<TXControlModel>& Controls() const { return controls_; }

 private:
  std::deque<TXControlModel> controls_;
};

}  // namespace vantor
