#include "wizard/win32/folder_tree.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cwctype>

namespace vantor::win32 {
namespace {

int SmallIcon(const std::wstring& path) {
  SHFILEINFOW info{};
  if (::SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON))
    return info.iIcon;
  return 0;
}

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

}  // namespace

void TXShellFolderTree::Attach(HWND tree) {
  tree_ = tree;
  SHFILEINFOW info{};
  // The system's small image list is shared; the tree must not free it.
  auto images = reinterpret_cast<HIMAGELIST>(
      ::SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
  if (images != nullptr) TreeView_SetImageList(tree_, images, TVSIL_NORMAL);

  std::wstring computer = L"My Computer";
  int computer_icon = 0;
  LPITEMIDLIST drives = nullptr;
  if (SUCCEEDED(::SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives)) &&
      drives != nullptr) {
    SHFILEINFOW named{};
    if (::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(drives), 0, &named, sizeof(named),
                         SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_SYSICONINDEX | SHGFI_SMALLICON)) {
      if (named.szDisplayName[0] != L'\0') computer = named.szDisplayName;
      computer_icon = named.iIcon;
    }
    ::CoTaskMemFree(drives);
  }
  root_ = Insert(TVI_ROOT, L"", computer);
  TVITEMW icon{};
  icon.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  icon.hItem = root_;
  icon.iImage = icon.iSelectedImage = computer_icon;
  TreeView_SetItem(tree_, &icon);
  filled_[0] = true;

  wchar_t drives_text[512] = {};
  const DWORD length = ::GetLogicalDriveStringsW(511, drives_text);
  for (const wchar_t* drive = drives_text; length > 0 && length < 512 && *drive != L'\0';
       drive += wcslen(drive) + 1) {
    SHFILEINFOW named{};
    std::wstring text = drive;
    if (::SHGetFileInfoW(drive, 0, &named, sizeof(named), SHGFI_DISPLAYNAME) &&
        named.szDisplayName[0] != L'\0')
      text = named.szDisplayName;
    Insert(root_, drive, text);
  }
  TreeView_Expand(tree_, root_, TVE_EXPAND);
}

HTREEITEM TXShellFolderTree::Insert(HTREEITEM parent, const std::wstring& path,
                                    const std::wstring& text) {
  paths_.push_back(path);
  filled_.push_back(false);
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = const_cast<wchar_t*>(text.c_str());
  insert.item.lParam = static_cast<LPARAM>(paths_.size() - 1);
  insert.item.cChildren = 1;  // until it is opened and found empty
  insert.item.iImage = insert.item.iSelectedImage = path.empty() ? 0 : SmallIcon(path);
  return TreeView_InsertItem(tree_, &insert);
}

std::wstring TXShellFolderTree::PathOf(HTREEITEM item) const {
  TVITEMW data{};
  data.mask = TVIF_PARAM;
  data.hItem = item;
  if (item == nullptr || !TreeView_GetItem(tree_, &data)) return {};
  const auto index = static_cast<size_t>(data.lParam);
  return index < paths_.size() ? paths_[index] : std::wstring();
}

void TXShellFolderTree::Expanding(HTREEITEM item) {
  TVITEMW data{};
  data.mask = TVIF_PARAM;
  data.hItem = item;
  if (!TreeView_GetItem(tree_, &data)) return;
  const auto index = static_cast<size_t>(data.lParam);
  if (index >= paths_.size() || filled_[index]) return;
  filled_[index] = true;
  std::wstring folder = paths_[index];
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';

  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &found,
                                     FindExSearchLimitToDirectories, nullptr, 0);
  if (search != INVALID_HANDLE_VALUE) {
    // A folder with very many entries is shown in part rather than stalling the page.
    constexpr size_t kMaxFolders = 4096;
    do {
      const std::wstring name = found.cFileName;
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || name == L"." ||
          name == L".." || (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0)
        continue;
      names.push_back(name);
    } while (names.size() < kMaxFolders && ::FindNextFileW(search, &found));
    ::FindClose(search);
  }
  std::sort(names.begin(), names.end(),
            [](const std::wstring& a, const std::wstring& b) { return Lower(a) < Lower(b); });
  for (const std::wstring& name : names) Insert(item, folder + name, name);
  if (names.empty()) {
    TVITEMW none{};
    none.mask = TVIF_CHILDREN;
    none.hItem = item;
    none.cChildren = 0;
    TreeView_SetItem(tree_, &none);
  }
}

HTREEITEM TXShellFolderTree::FindChild(HTREEITEM parent, const std::wstring& name) const {
  const std::wstring wanted = Lower(name);
  for (HTREEITEM child = TreeView_GetChild(tree_, parent); child != nullptr;
       child = TreeView_GetNextSibling(tree_, child)) {
    std::wstring path = PathOf(child);
    while (path.size() > 3 && path.back() == L'\\') path.pop_back();
    const size_t cut = path.find_last_of(L'\\', path.size() > 3 ? std::wstring::npos : 0);
    std::wstring last = path.size() <= 3 ? path : path.substr(cut + 1);
    if (Lower(last) == wanted) return child;
  }
  return nullptr;
}

bool TXShellFolderTree::SelectPath(const std::wstring& path) {
  if (tree_ == nullptr || path.size() < 2 || path[1] != L':') return false;
  // The drive: "c:" or "c:\..." matches the item "C:\".
  std::wstring drive = path.substr(0, 2) + L"\\";
  HTREEITEM item = FindChild(root_, drive);
  if (item == nullptr) return false;
  size_t start = 3;
  while (start < path.size()) {
    size_t end = path.find_first_of(L"\\/", start);
    if (end == std::wstring::npos) end = path.size();
    const std::wstring part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    Expanding(item);
    HTREEITEM child = FindChild(item, part);
    if (child == nullptr) break;
    item = child;
  }
  TreeView_EnsureVisible(tree_, item);
  TreeView_SelectItem(tree_, item);
  return true;
}

}  // namespace vantor::win32
