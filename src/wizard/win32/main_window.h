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
#include "wizard/win32/window_fonts.h"

namespace vantor {

class TXCustomFrame;
class TXInstallMainFrm;
class TXInstallWizardEngine;
struct TXControlModel;

namespace win32 {

inline constexpr wchar_t kMainWindowClass[] = L"VantorSetupWindow";
// Asks the window for a label's access key (WPARAM: the character); it answers
// 1 when the key moved the focus to the input the label names.
inline constexpr UINT kLabelAccessKeyMessage = WM_APP + 1;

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
    // The caption with its access key marked (buttons, check boxes and the
    // labels that name an input), and that key in lower case.
    std::string Access;
    char AccessKey = 0;
    // A label's: the input its access key moves the focus to.
    Control* Input = nullptr;
  };

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void Paint();
  // A check box on a page takes the colours of what lies under it.
  LRESULT ColorControl(HDC dc, HWND child);
  void DpiChanged(int dpi, const RECT& suggested);
  void Command(Control& control, int code);
  void CommandPanelCommand(Control& control, int code);
  LRESULT Notify(Control& control, NMHDR& header);
  Control* ById(int id);

  void AddControls(TXCustomFrame* frame, std::vector<TXControlModel*> models);
  void CreateControl(Control& control);
  // A page's controls are made when the page first shows: the window opens
  // with the command panel and the first page only.
  void MakeShownFrames();

  void Sync();
  // Repaints the backdrop and the labels when another page shows; true then.
  bool SyncPage();
  // Alt+letter for the buttons and check boxes people can press now, and for
  // the labels before the shown page's inputs.
  void AssignAccessKeys();
  // The input a label names: beside it in its row, else just below it.
  Control* InputNamedBy(const Control& label) const;
  bool FocusLabelInput(WPARAM key);
  void SyncControl(Control& control);
  void SyncCaption(Control& control);
  void SyncText(Control& control);
  void SyncItems(Control& control);
  void SyncCheckList(Control& control);
  void SyncTree(Control& control, bool shown);
  void SyncProgress(Control& control);

  RECT Bounds(const Control& control) const;
  void PlaceControl(Control& control);
  void Layout();
  void LayoutButtons();
  // Moves a page's column of edits and lists right where a label before it
  // needs the room, then refits the page's captions.
  void LayoutColumns(TXCustomFrame* frame);
  // Gives a page's label, check box or button the room its caption needs.
  void Fit(Control& control);
  int Scale(int pixels) const { return ::MulDiv(pixels, dpi_, 96); }

  // The colour the page paints under a control and the text colour that goes
  // with it: a header strip is window-coloured, the rest is the face colour
  // (or the skin's own colours outside high contrast).
  struct Ground {
    COLORREF Back;
    COLORREF Text;
  };
  Ground GroundOf(const Control& control) const;
  HBRUSH GroundBrush(COLORREF color);
  void FreeGroundBrushes();
  void RebuildBackdrop();
  void PaintPanels(HDC dc, bool contrast);
  void DrawLabel(const DRAWITEMSTRUCT& item, Control& control);
  void DrawPicture(HDC dc, int width, int height, Control& control);

  TXInstallMainFrm& model_;
  TXInstallWizardEngine& engine_;
  HWND window_ = nullptr;
  int dpi_ = 96;
  TXWindowFonts fonts_;
  std::vector<std::pair<COLORREF, HBRUSH>> ground_brushes_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<const TXCustomFrame*> made_frames_;
  // The client area without its controls: the picture or the page's panels.
  HDC backdrop_dc_ = nullptr;
  HBITMAP backdrop_ = nullptr;
  HGDIOBJ backdrop_old_ = nullptr;
  bool backdrop_background_ = false;
  TXCustomFrame* backdrop_frame_ = nullptr;
  ui::TXPicture background_;
  bool syncing_ = false;
  bool sync_again_ = false;
  // A button's caption changed: the buttons are laid out again once the sync
  // ends. Set at first, as the captions have not been measured yet.
  bool buttons_changed_ = true;
  // Set while the models are told about a change, so the control's own echo
  // (EN_CHANGE, LVN_ITEMCHANGED) of a sync is not reported back.
  bool reporting_ = false;
};

}  // namespace win32
}  // namespace vantor
