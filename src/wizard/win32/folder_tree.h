// The folder tree of the Folder page: a tree view rooted at My Computer with
// the drives below it and their folders filled in as they are opened, shown
// with the shell's names and small icons.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace vantor::win32 {

class TXShellFolderTree {
 public:
  // Fills `tree` (an empty tree view) with My Computer and its drives.
  void Attach(HWND tree);
  // The folder of `item` ("C:\", "C:\Program Files"); empty for My Computer.
  std::wstring PathOf(HTREEITEM item) const;
  // Fills the item's folders the first time it opens (TVN_ITEMEXPANDING).
  void Expanding(HTREEITEM item);
  // Opens the tree down to `path` and selects the deepest folder of it that
  // the tree holds; false when not even its drive is there.
  bool SelectPath(const std::wstring& path);

 private:
  HTREEITEM Insert(HTREEITEM parent, const std::wstring& path, const std::wstring& text);
  HTREEITEM FindChild(HTREEITEM parent, const std::wstring& name) const;

  HWND tree_ = nullptr;
  HTREEITEM root_ = nullptr;
  // Item lParam: index into paths_; a second entry marks items already filled.
  std::vector<std::wstring> paths_;
  std::vector<bool> filled_;
};

}  // namespace vantor::win32
