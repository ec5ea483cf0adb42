// The Win32 window of the installer: draws the main window model
// (TXInstallMainFrm) and every page frame's control model, scaled from 96 DPI
// to the monitor's, and reports clicks, edits, picks and window commands back
// to the models. Which page shows, what a button says and whether it can be
// pressed is decided by the models alone.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/win32/picture.h"
#include "wizard/win32/folder_tree.h"

namespace vantor {

class TXCustomFrame;
class TXInstallMainFrm;
class TXInstallWizardEngine;
struct TXControlModel;

namespace win32 {

inline constexpr wchar_t kMainWindowClass[] = L"VantorSetupWindow";

class TXInstallMainWindow {
 public:
  TXInstallMainWindow(TXInstallMainFrm& model, TXInstallWizardEngine& engine);
  ~TXInstallMainWindow();
  TXInstallMainWindow(const TXInstallMainWindow&) = delete;
  TXInstallMainWindow& operator=(const TXInstallMainWindow&) = delete;

  // The monitor's DPI the window will open on (before Create).
  static int StartupDpi();
  // Creates the window and a control for every control model, centred on the
  // screen, and shows it. False when the window cannot be made.
  bool Create(int show_command);
  HWND Handle() const { return window_; }

 private:
  struct Control {
    TXCustomFrame* Frame = nullptr;  // none: the command panel
    TXControlModel* Model = nullptr;
    HWND Window = nullptr;
    int Id = 0;
    // What the control shows now, so a sync changes only what changed.
    std::string Text;
    std::vector<std::string> Items;
    std::vector<bool> Checks;
    int Index = -2;
    int Position = -1;
    bool Marquee = false;
    bool Shown = false;
    bool Enabled = true;
    bool TreeFilled = false;
    std::unique_ptr<TXShellFolderTree> Tree;
    std::unique_ptr<ui::TXPicture> Picture;
    int PictureDpi = 0;
    // How the caption was made to fit: font steps smaller, cut with an ellipsis.
    int FontStep = 0;
    bool Ellipsis = false;
    // Pixels the control's left edge moved right for the labels before it.
    int Shift = 0;
    // The caption with its access key marked (buttons and check boxes).
    std::string Access;
  };

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);

  void AddControls(TXCustomFrame* frame, std::vector<TXControlModel*> models);
  void CreateControl(Control& control);
  void Sync();
  // Alt+letter for the buttons and check boxes people can press now.
  void AssignAccessKeys();
  void SyncControl(Control& control);
  void Layout();
  void LayoutButtons();
  // Gives a page's label, check box or button the room its caption needs.
  void Fit(Control& control);
  // Moves a page's column of edits and lists right where a label before it
  // needs the room, then refits the page's captions.
  void LayoutColumns(TXCustomFrame* frame);
  // The colour the page paints under a control and the text colour that goes
  // with it: a header strip is window-coloured, the rest is the face colour
  // (or the skin's own colours outside high contrast).
  struct Ground {
    COLORREF Back;
    COLORREF Text;
  };
  Ground GroundOf(const Control& control) const;
  HBRUSH GroundBrush(COLORREF color);
  void MakeFonts();
  void RebuildBackdrop();
  void DrawLabel(const DRAWITEMSTRUCT& item, Control& control);
  void Command(Control& control, int code);
  LRESULT Notify(Control& control, NMHDR& header);
  Control* ById(int id);
  RECT Bounds(const Control& control) const;
  // Titles: the page's big title (a font size of its own) or a page heading.
  static bool IsHeading(const TXControlModel& model);
  HFONT FontOf(const TXControlModel& model) const;
  // FontOf, `step` points smaller (made on first use).
  HFONT StepFont(const TXControlModel& model, int step);
  int Scale(int pixels) const { return ::MulDiv(pixels, dpi_, 96); }

  TXInstallMainFrm& model_;
  TXInstallWizardEngine& engine_;
  HWND window_ = nullptr;
  int dpi_ = 96;
  HFONT font_ = nullptr;
  HFONT title_font_ = nullptr;
  HFONT header_font_ = nullptr;
  struct SteppedFont {
    int Height;
    bool Bold;
    HFONT Font;
  };
  std::vector<SteppedFont> step_fonts_;
  std::vector<std::pair<COLORREF, HBRUSH>> ground_brushes_;
  std::vector<std::unique_ptr<Control>> controls_;
  // The client area without its controls: the picture or the page's panels.
  HDC backdrop_dc_ = nullptr;
  HBITMAP backdrop_ = nullptr;
  HGDIOBJ backdrop_old_ = nullptr;
  bool backdrop_background_ = false;
  TXCustomFrame* backdrop_frame_ = nullptr;
  ui::TXPicture background_;
  bool syncing_ = false;
  bool sync_again_ = false;
  // Set while the models are told about a change, so the control's own echo
  // (EN_CHANGE, LVN_ITEMCHANGED) of a sync is not reported back.
  bool reporting_ = false;
};

}  // namespace win32
}  // namespace vantor
